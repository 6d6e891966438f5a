/*
 * Turns the phase of the last match into a found phase and refreshes what depends on the remaining
 * lines. AcceptPhase reserves the next place in the found phases, TakeMatchedLines then replaces
 * slot 2, and the statistics and candidates are worked out anew from it.
 */
#include "identify/accept_phase.h"

#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "frame/session.h"
#include "identify/found_phase_store.h"
#include "identify/reevaluate_candidates.h"
#include "identify/remaining_stats.h"
#include "identify/subtract_overlaps.h"

namespace tolvar {

namespace {

// Row 0 of the table is unused, so a number outside 1..size-1 gives position 0.
long CandidatePosition(const SessionState& st, int n) {
  if (n < 1 || n >= static_cast<int>(st.candidates.size())) return 0;
  return ZdataPosition(st.candidates[static_cast<std::size_t>(n)].zdataPos);
}

}  // namespace

void TakeMatchedLines(SessionState& st, int k) {
  // The excess has to be put back before slot 3 is copied over slot 2, or it would be missing from
  // the remaining lines.
  if (st.foundPhases[k].acceptanceKind == AcceptSubtract) SubtractOverlaps(st);
  CopySlot(st, UnmatchedSampleSlot, SampleSlot);
  StoreFoundPhase(st, k);
}

void AcceptPhase(Session& s, int mode) {
  SessionState& st = s.state;
  if (st.foundPhases.n >= MaxSelectable || st.foundPhases.n < 0) return;
  // A found phase tested again stays one found phase: its lines are taken already.
  const int n = st.currentSn;
  if (n >= 1 && n < static_cast<int>(st.candidates.size()) &&
      FoundPhaseNumber(st.foundPhases, st.candidates[static_cast<std::size_t>(n)].phaseId) > 0)
    return;
  int k = ++st.foundPhases.n;
  FoundPhase& phase = st.foundPhases[k];
  phase.workingFilePosition = CandidatePosition(st, st.currentSn);
  phase.acceptanceKind = mode;
  if (st.acceptanceReport) st.acceptanceReport(s);
  TakeMatchedLines(st, k);
  RemainingStats(st);
  // The candidates are matched against the reduced slot 2, so this has to follow TakeMatchedLines.
  ReevaluateCandidates(s);
}

}  // namespace tolvar
