#include "science/scan_segments.h"

#include <algorithm>

namespace tolvar {

namespace {

constexpr std::size_t Around = 5;  // steps on either side that set the usual step
constexpr double GapFactor = 3;

}  // namespace

double Median(std::vector<double>& values) {
  if (values.empty()) return 0;
  auto middle = values.begin() + static_cast<long>(values.size() / 2);
  std::nth_element(values.begin(), middle, values.end());
  return *middle;
}

std::vector<Segment> ScanSegments(std::span<const double> twoTheta) {
  std::vector<Segment> segments;
  const std::size_t n = twoTheta.size();
  if (n == 0) return segments;
  std::size_t begin = 0;
  std::vector<double> near;
  for (std::size_t i = 1; i < n; ++i) {
    const double step = twoTheta[i] - twoTheta[i - 1];
    near.clear();
    for (std::size_t k = i > Around ? i - Around : 1; k < std::min(n, i + Around + 1); ++k)
      if (k != i) near.push_back(twoTheta[k] - twoTheta[k - 1]);
    if (!near.empty() && step > GapFactor * Median(near)) {
      segments.push_back({begin, i});
      begin = i;
    }
  }
  segments.push_back({begin, n});
  return segments;
}

}  // namespace tolvar
