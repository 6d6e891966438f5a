/*
 * Finds an accepted phase by its padded identifier and gives a phase number its colour.
 */
#include "data/found_phase.h"

#include <algorithm>

#include "data/candidate.h"

namespace tolvar {

int FoundPhaseNumber(const FoundPhaseList& found, std::string_view phaseId) {
  const std::string id = FixedWidth(phaseId, CandidateIdWidth);
  // Rows - 2 is 8, so an oversized n never lets row 9, the simulated pattern, match.
  const int n = std::clamp(found.n, 0, FoundPhaseList::Rows - 2);
  for (int k = 1; k <= n; ++k)
    if (FixedWidth(found[k].phaseId, CandidateIdWidth) == id) return k;
  return 0;
}

int foundPhaseColour(int k) {
  static constexpr int kColours[] = {9, 12, 10, 14, 13, 11};
  if (k < 1 || k > 6) return 15;
  return kColours[k - 1];
}

}  // namespace tolvar
