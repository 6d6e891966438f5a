// How many candidates and found phases the screens can show: the counts, kept within the stores.
#pragma once

#include <algorithm>

#include "data/session_state.h"

namespace tolvar {

// candidateCount, but never beyond the rows the candidate table holds.
inline int HeldCandidates(const SessionState& st) {
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  return std::clamp(st.candidateCount, 0, held);
}

// The number of found phases, 0 to MaxSelectable.
inline int FoundPhaseCount(const SessionState& st) { return std::clamp(st.foundPhases.n, 0, MaxSelectable); }

}  // namespace tolvar
