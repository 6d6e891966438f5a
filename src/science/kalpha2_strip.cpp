#include "science/kalpha2_strip.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvar {

std::vector<double> StripKalpha2(std::span<const double> twoTheta, std::span<const double> net, double alpha1,
                                 double alpha2, double ratio) {
  const std::size_t n = std::min(twoTheta.size(), net.size());
  std::vector<double> alpha(net.begin(), net.begin() + static_cast<long>(n));
  if (!(alpha2 > 0) || !(alpha1 > 0) || !(ratio > 0)) return alpha;
  constexpr double Radian = std::numbers::pi / 180;
  const double shrink = alpha1 / alpha2;
  std::size_t j = 0;  // twoTheta[j] <= the partner angle < twoTheta[j + 1]
  for (std::size_t i = 0; i < n; ++i) {
    const double partner = 2 * std::asin(std::sin(twoTheta[i] * Radian / 2) * shrink) / Radian;
    if (partner < twoTheta[0] || i == 0) continue;  // no K-alpha1 known there
    while (j + 1 < i && twoTheta[j + 1] <= partner) ++j;
    const double t = (partner - twoTheta[j]) / (twoTheta[j + 1] - twoTheta[j]);
    if (j + 1 < i) {
      alpha[i] = net[i] - ratio * (alpha[j] + t * (alpha[j + 1] - alpha[j]));
    } else {
      // The partner lies between the previous point and this one: this point's own K-alpha1 is in
      // the interpolation, so solve for it.
      alpha[i] = (net[i] - ratio * (1 - t) * alpha[j]) / (1 + ratio * t);
    }
  }
  return alpha;
}

}  // namespace tolvar
