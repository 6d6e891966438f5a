#include "frame/candidate_capacity.h"

#include <cmath>
#include <limits>

namespace tolvar {

int CandidateStoreTop(float memoryControl, double freeBytes) {
  float q = memoryControl / 100000.0f;
  double n = std::floor(static_cast<double>(q) * freeBytes);
  if (!(n >= 1)) return 1;  // at least one store, and NaN lands here too
  // Far beyond what a search can fill; keeps the stores allocatable.
  constexpr double kMost = 1 << 20;
  return static_cast<int>(n > kMost ? kMost : n);
}

}  // namespace tolvar
