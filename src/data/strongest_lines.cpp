#include "data/strongest_lines.h"

#include <algorithm>
#include <cmath>

namespace tolvar {

namespace {

// Strongest first; a NaN intensity counts as the weakest so that the order stays a strict one.
bool Stronger(const PatternLine& a, const PatternLine& b) {
  if (std::isnan(b.intensity)) return !std::isnan(a.intensity);
  return a.intensity > b.intensity;
}

}  // namespace

void KeepStrongestLines(PatternSlot& pattern, int nMatch) {
  int count = pattern.Count();
  auto first = pattern.lines.begin() + 1;
  std::stable_sort(first, first + count, Stronger);
  if (count > nMatch) pattern.count = static_cast<float>(nMatch);
}

}  // namespace tolvar
