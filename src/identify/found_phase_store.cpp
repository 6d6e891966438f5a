/*
 * Copies pattern slots into rows of the found-phase list, so that a row keeps its own lines after
 * the slots are filled again. Both functions share CopyLines, and StoreFoundPhase must run while
 * the slots and figures of the accepted match still stand.
 */
#include "identify/found_phase_store.h"

#include <algorithm>

#include "data/slot_table.h"
#include "data/session_state.h"

namespace tolvar {

namespace {

// theta, d and intensity of the slot's lines into a 1-based list.
float CopyLines(const PatternSlot& slot, std::vector<PatternLine>& lines) {
  int n = static_cast<int>(HeldLines(slot));
  // One entry more than there are lines: 12 lines give 13 entries, and line j stands at index j.
  lines.assign(static_cast<std::size_t>(n) + 1, PatternLine{});
  for (int j = 1; j <= n; ++j) {
    const PatternLine& line = slot.Line(j);
    lines[static_cast<std::size_t>(j)] = PatternLine{line.theta, line.d, line.intensity, 0};
  }
  return static_cast<float>(n);
}

}  // namespace

void StoreFoundPhase(SessionState& st, int k) {
  // Other rows are left untouched without a message, among them row 0 of the measured pattern.
  if (k < 1 || k >= FoundPhaseList::SimulatedRow) return;
  FoundPhase& phase = st.foundPhases[k];
  const PatternSlot& standard = st.slots[MatchedStandardSlot];
  const PatternSlot& sample = st.slots[MatchedSampleSlot];
  const MatchFigures& m = st.match;
  phase.phaseId = standard.id;
  phase.majorElements = standard.elements;
  phase.formulaAndName = standard.title;
  phase.rir = standard.rir;
  phase.scaleK = m.K;
  // A K of 0 gives 0 instead of a division by zero; IEW 30 with K 4 gives 7.5.
  phase.iew = m.K != 0 ? m.IEW / m.K : 0;
  phase.wavelength = standard.Lamda;
  phase.lineCount = CopyLines(standard, phase.lines);
  int matched = static_cast<int>(HeldLines(sample));
  phase.matchedD.assign(static_cast<std::size_t>(matched) + 1, 0);
  for (int j = 1; j <= matched; ++j)
    phase.matchedD[static_cast<std::size_t>(j)] = sample.Line(j).d;
  phase.matchedCount = static_cast<float>(matched);
}

// The row's match figures, such as scaleK and matchedD, are not set here.
void StoreMeasuredPattern(SessionState& st) {
  FoundPhase& measured = st.foundPhases[FoundPhaseList::MeasuredRow];
  const PatternSlot& sample = st.slots[SampleSlot];
  measured.phaseId = sample.id;
  measured.majorElements = sample.elements;
  measured.formulaAndName = sample.title;
  measured.wavelength = sample.Lamda;
  measured.rir = sample.rir;
  measured.lineCount = CopyLines(sample, measured.lines);
}

}  // namespace tolvar
