/*
 * Unpacks the session into the science-level candidate test.
 */
#include "identify/is_candidate.h"

#include "data/session_state.h"

namespace tolvar {

// Two arguments select the science overload, so this never recurses.
bool IsCandidate(const SessionState& st) { return IsCandidate(st.match, CandidateRulesOf(st.parameters)); }

}  // namespace tolvar
