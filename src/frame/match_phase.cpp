#include "frame/match_phase.h"

#include "frame/session.h"
#include "science/match_steps.h"

namespace tolvar {

void MatchPhase(SessionState& st) {
  int n = MergeLines(st);
  WalkCounts c = WalkAndPair(st, n, [](const MergedLine*, const MergedLine*) {});
  FillResultSlots(st, c, true);
  st.match.MAT = static_cast<float>(c.pairs);
  if (c.pairs > 0) ComputeMatchFigures(st, c.pairs, c.unmatchedStandard);
  st.keepScale = false;
}

}  // namespace tolvar
