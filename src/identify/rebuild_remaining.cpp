/*
 * Takes one phase off the found list and replays the acceptance of the others on the restored
 * sample. RebuildRemaining walks the shortened list; for each phase MatchAgain loads its record,
 * matches it and has its lines taken out. The replay has to keep the list order, because a match
 * sees what the earlier phases left.
 */
#include "identify/rebuild_remaining.h"

#include <utility>

#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/accept_phase.h"
#include "identify/reevaluate_candidates.h"
#include "identify/remaining_stats.h"

namespace tolvar {

namespace {

// Needs 1 <= v <= n. With n = 4 and v = 2, rows 3 and 4 move to 2 and 3, and row 4 is reset so
// that no moved-from data stays behind the end.
void RemoveFoundPhase(FoundPhaseList& found, int v) {
  for (int k = v; k < found.n; ++k) found[k] = std::move(found[k + 1]);
  found[found.n] = FoundPhase{};
  --found.n;
}

// Slot 1 from found phase j and its record in "ZDATA.BIN".
void LoadFoundPhase(Session& s, const FoundPhase& phase) {
  SessionState& st = s.state;
  PatternSlot& slot = st.slots[StandardSlot];
  slot.id = phase.phaseId;
  slot.title = phase.formulaAndName;
  slot.elements = phase.majorElements;
  ZdataHeader header;
  int count = 0;
  ProtectFiles(s, FileRule::Report);
  FileStep(
      s, [&] { return ReadZdataRecord(st.zdata, phase.workingFilePosition, st.MaxLines, header, slot.lines, count); });
  UnprotectFiles(s);
  slot.count = static_cast<float>(count);
  slot.Lamda = header.Lamda;
  slot.rir = header.rir;
  slot.scale = 1;
}

// Matches found phase j again with the scale factor and intensity window it was accepted with.
void MatchAgain(Session& s, int j) {
  SessionState& st = s.state;
  FoundPhase& phase = st.foundPhases[j];
  const float iew = phase.iew;
  LoadFoundPhase(s, phase);
  st.match.K = phase.scaleK;
  st.keepScale = true;
  // The window goes in multiplied by K: an iew of 0.5 with K 2 gives 1.
  st.parameters.fixedIew = static_cast<float>(double{iew} * phase.scaleK);
  st.fixedIewOnce = true;
  MatchPhase(st);
  TakeMatchedLines(st, j);
  // Put back from the copy taken before the match, so that a later rebuild starts from the same
  // window.
  phase.iew = iew;
  RemainingStats(st);
}

}  // namespace

void RebuildRemaining(Session& s, int v) {
  SessionState& st = s.state;
  FoundPhaseList& found = st.foundPhases;
  if (v < 1 || v > found.n || found.n > MaxSelectable) return;
  RemoveFoundPhase(found, v);
  const std::string elements = st.slots[SampleSlot].elements;
  CopySlot(st, LoadedSampleSlot, SampleSlot);
  st.slots[SampleSlot].elements = elements;
  for (int j = 1; j <= found.n; ++j) {
    st.currentSn = j;
    MatchAgain(s, j);
  }
  if (found.n == 0) RemainingStats(st);
  ReevaluateCandidates(s);
}

}  // namespace tolvar
