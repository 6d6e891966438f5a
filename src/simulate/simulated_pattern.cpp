/*
 * Turns the phases in slots 1..n into one pattern: each is scaled and thinned in its own slot,
 * then the lines are gathered, sorted, merged and normalised. The gathering goes through a
 * separate vector because the result is written to slot 1, which also holds the first phase. The
 * phase slots are changed in place, so a second build from them would start from intensities
 * already scaled.
 */
#include "simulate/simulated_pattern.h"

#include <utility>
#include <vector>

#include "data/session_state.h"
#include "data/slot_table.h"
#include "sample/normalise_slots.h"
#include "science/shell_sort.h"

namespace tolvar {

namespace {

PatternLine& Line(PatternSlot& slot, int i) { return slot.Line(i); }

// Lines 1..count by decreasing d; a line moves only past lines of smaller d.
void InsertionSortByD(PatternSlot& slot, int count) {
  for (int i = 2; i <= count; ++i) {
    PatternLine moving = Line(slot, i);
    int j = i - 1;
    while (j >= 1 && Line(slot, j).d < moving.d) {
      Line(slot, j + 1) = Line(slot, j);
      --j;
    }
    Line(slot, j + 1) = moving;
  }
}

// Scales phase i's lines by its ISF% and keeps, in order, those at or above the background.
void ScalePhase(PatternSlot& phase, float isfPercent, float background) {
  const int held = static_cast<int>(HeldLines(phase));
  int kept = 0;
  for (int j = 1; j <= held; ++j) {
    PatternLine line = Line(phase, j);
    // The product is not divided by 100, so ISF% 50 and intensity 80 give 4000, and the background
    // is compared with that figure.
    line.intensity = isfPercent * line.intensity;
    // `kept` never runs ahead of j, so writing back into the same slot cannot overwrite a line
    // still to be read.
    if (line.intensity >= background) Line(phase, ++kept) = line;
  }
  phase.count = static_cast<float>(kept);
}

}  // namespace

void CombineCloseLines(PatternSlot& slot, float window) {
  int count = static_cast<int>(HeldLines(slot));
  int k = 1;
  while (k < count) {
    PatternLine& a = Line(slot, k);
    PatternLine& b = Line(slot, k + 1);
    if (a.d - b.d <= window) {
      // With a window of 0.005, d 2.004 at intensity 30 and d 2.000 at intensity 10 become d 80.12
      // / 40 = 2.003 at intensity 40. The new d is computed before a.intensity changes, as it
      // divides by the old sum.
      const double weighted = static_cast<double>(a.intensity) * a.d + static_cast<double>(b.intensity) * b.d;
      a.d = static_cast<float>(weighted / (static_cast<double>(a.intensity) + b.intensity));
      a.intensity = a.intensity + b.intensity;
      // The absorbed line is moved behind the shortened count. The former last line now stands at
      // k + 1, out of order, so the slot is sorted again before the scan restarts.
      std::swap(b, Line(slot, count));
      --count;
      InsertionSortByD(slot, count);
      k = 1;
    } else {
      ++k;
    }
  }
  slot.count = static_cast<float>(count);
}

void BuildSimulatedPattern(SessionState& st, const SimulationTable& table) {
  const int n = table.n < MaxSimulatedPhases ? table.n : MaxSimulatedPhases;
  // Entry 0 is a placeholder that makes the indices run from 1 as in a slot, so the number of
  // lines is one less than the size.
  std::vector<PatternLine> all(1);
  for (int i = 1; i <= n; ++i) {
    PatternSlot& phase = st.Slot(i);
    ScalePhase(phase, table[i].isfPercent, st.parameters.standardIntensityBackground);
    for (int j = 1; j <= phase.Count(); ++j) all.push_back(Line(phase, j));
  }
  const int total = static_cast<int>(all.size()) - 1;
  ShellSort(all, total, &PatternLine::d, SortDirection::Descending);

  PatternSlot& result = st.slots[SimulatedSlot];
  result.id = "Simulate";
  result.rir = 0;
  result.elements = table.elements;
  result.title = table.title;
  if (result.lines.size() < all.size()) result.lines.resize(all.size());
  for (int j = 1; j <= total; ++j) {
    Line(result, j) = all[static_cast<std::size_t>(j)];
    Line(result, j).code = 0;
  }
  result.count = static_cast<float>(total);
  // Merging sums intensities and can raise the largest one, so it has to come before the
  // normalisation.
  CombineCloseLines(result, st.parameters.dErrorWindow);
  // A file error left by a phase that was not found must not keep the pattern unscaled.
  st.lastFileError = 0;
  NormaliseSlots(st, SimulatedSlot, SimulatedSlot);
  CopySlot(st, SimulatedSlot, 2);
}

}  // namespace tolvar
