/*
 * Gives found phases 1 to 6 their own colours, others 15.
 */
#include "identify/found_phase.h"

namespace tolvar {

int foundPhaseColour(int k) {
  static constexpr int kColours[] = {9, 12, 10, 14, 13, 11};
  if (k < 1 || k > 6) return 15;
  return kColours[k - 1];
}

}  // namespace tolvar
