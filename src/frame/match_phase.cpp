#include "frame/match_phase.h"

#include "data/session_state.h"
#include "data/slot_table.h"

namespace tolvar {

MatchLists SessionMatchLists(SessionState& st) {
  return MatchLists{st.slots[UnmatchedSampleSlot], st.slots[MatchedSampleSlot], st.slots[MissingStandardSlot],
                    st.slots[MatchedStandardSlot]};
}

MatchSettings SessionMatchSettings(const SessionState& st) {
  return MatchSettings{st.parameters, st.keepScale ? st.match.K : 0.0f, st.fixedIewOnce};
}

void MatchPhase(SessionState& st) {
  st.matchWork.Reserve(st.MaxLines);
  MatchLists lists = SessionMatchLists(st);
  const MatchResult result =
      MatchLines(st.slots[StandardSlot], st.slots[SampleSlot], SessionMatchSettings(st), st.matchWork, lists);
  if (result.counts.pairs > 0) {
    st.match = result.figures;
    // The fixed window was taken for this match, unless the parameter set fixes it anyway.
    if (st.parameters.iewMode != 1) st.fixedIewOnce = false;
  } else {
    // Without pairs the other figures of the last match stay.
    st.match.MAT = result.figures.MAT;
    st.match.S3hp = result.figures.S3hp;
  }
  st.keepScale = false;
}

}  // namespace tolvar
