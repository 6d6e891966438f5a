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
  const int count = pattern.Count();
  // A pattern of no lines may have no line store at all.
  if (count > 1) std::stable_sort(pattern.lines.begin() + 1, pattern.lines.begin() + 1 + count, Stronger);
  if (count > nMatch) pattern.count = static_cast<float>(nMatch);
}

}  // namespace tolvar
