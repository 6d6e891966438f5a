/*
 * Connects the line match to the session by handing it the session's slots, parameter set and
 * one-shot controls.
 */
#include "frame/match_phase.h"

#include "data/session_state.h"
#include "data/slot_table.h"

namespace tolvar {

MatchLists SessionMatchLists(SessionState& st) {
  return MatchLists{st.slots[UnmatchedSampleSlot], st.slots[MatchedSampleSlot], st.slots[MissingStandardSlot],
                    st.slots[MatchedStandardSlot]};
}

MatchSettings SessionMatchSettings(const SessionState& st) {
  // Without keepScale the scale passed is 0, not the K left from an earlier match.
  return MatchSettings{st.parameters, st.keepScale ? st.match.K : 0.0f, st.fixedIewOnce};
}

void MatchPhase(SessionState& st) {
  MatchLists lists = SessionMatchLists(st);
  MatchCarrying(st.slots[StandardSlot], st.slots[SampleSlot], st.parameters, st.MaxLines, st.matchWork, lists,
                {st.match, st.keepScale, st.fixedIewOnce});
}

}  // namespace tolvar
