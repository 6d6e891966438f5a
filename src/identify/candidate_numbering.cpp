/*
 * Limits and numbers the candidate rows, which start at 1 because row 0 is unused.
 */
#include "identify/candidate_numbering.h"

#include <algorithm>
#include <cmath>

#include "data/session_state.h"

namespace tolvar {

namespace {

int HeldCandidates(const SessionState& st) {
  return st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
}

}  // namespace

void CutCandidates(SessionState& st) {
  const int held = HeldCandidates(st);
  const float maxUsed = st.parameters.maxUsedCandidates;
  // By default nearbyint rounds halves to even: with 10 candidates, a limit of 2.5 leaves 2 and
  // 3.5 leaves 4; zero or less leaves none.
  if (static_cast<float>(st.candidateCount) > maxUsed)
    st.candidateCount = maxUsed > 0 ? static_cast<int>(std::min(std::nearbyint(maxUsed), static_cast<float>(held))) : 0;
  // Also catches a count beyond the held rows when the limit did not apply.
  st.candidateCount = std::clamp(st.candidateCount, 0, held);
}

void NumberCandidates(SessionState& st) {
  const int count = std::clamp(st.candidateCount, 0, HeldCandidates(st));
  for (int i = 1; i <= count; ++i) st.candidates[static_cast<std::size_t>(i)].sn = static_cast<float>(i);
}

}  // namespace tolvar
