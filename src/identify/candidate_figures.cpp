/*
 * Picks the last match and its slots out of the state for the overload that fills the row.
 */
#include "identify/candidate_figures.h"

#include "data/session_state.h"
#include "data/slot_table.h"
#include "science/search_pass.h"

namespace tolvar {

void TakeMatchFigures(const SessionState& st, Candidate& c) {
  TakeMatchFigures(st.match, st.slots[StandardSlot], st.slots[MissingStandardSlot], st.slots[MatchedStandardSlot], c);
}

}  // namespace tolvar
