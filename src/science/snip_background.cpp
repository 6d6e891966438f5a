#include "science/snip_background.h"

#include <algorithm>
#include <cmath>

namespace tolvar {

namespace {

// Compresses the range so that clipping works alike on strong and weak peaks.
double Compress(double y) { return std::log(std::log(std::sqrt(std::max(y, 0.0) + 1) + 1) + 1); }

double Expand(double v) {
  const double root = std::exp(std::exp(v) - 1) - 1;
  return root * root - 1;
}

}  // namespace

std::vector<double> SnipBackground(std::span<const double> values, int halfWidth) {
  const std::size_t n = values.size();
  std::vector<double> v(n), before;
  for (std::size_t i = 0; i < n; ++i) v[i] = Compress(values[i]);
  for (int p = std::max(halfWidth, 1); p >= 1; --p) {
    const std::size_t step = static_cast<std::size_t>(p);
    if (2 * step >= n) continue;
    // Clipped in place: the values of the last `step` points before their clipping are kept in a
    // ring, since point i needs point i - step as it was.
    before.assign(step, 0.0);
    for (std::size_t i = step; i + step < n; ++i) {
      const double left = i >= 2 * step ? before[i % step] : v[i - step];
      before[i % step] = v[i];
      v[i] = std::min(v[i], 0.5 * (left + v[i + step]));
    }
  }
  for (std::size_t i = 0; i < n; ++i) v[i] = std::max(Expand(v[i]), 0.0);
  return v;
}

}  // namespace tolvar
