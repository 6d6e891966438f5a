/*
 * Tries a phase against the remaining lines and stores it only when at least one line matches, so
 * a failed try adds no row to the table.
 */
#include "identify/add_phase_candidate.h"

#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/reevaluate_candidates.h"
#include "identify/store_candidate.h"

namespace tolvar {

namespace {

constexpr int MessageSeconds = 3;

}  // namespace

bool AddPhaseCandidate(Session& s) {
  SessionState& st = s.state;
  MatchPhase(st);
  if (st.match.MAT <= 0) {
    PrintAt(s.console, 21, 10, " No Matched Line Found ", 30, 4);
    s.speaker.Bell();
    Pause(s.clock, s.keyboard, MessageSeconds, false);
    return false;
  }
  // The new row is filled from the match just made; matching again comes second so that it
  // includes this row.
  StoreCandidate(s);
  ReevaluateCandidates(s);
  return true;
}

}  // namespace tolvar
