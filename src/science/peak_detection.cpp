#include "science/peak_detection.h"

#include <algorithm>
#include <cmath>

#include "science/savitzky_golay.h"

namespace tolvar {

namespace {

constexpr double WidthMultiples[] = {1, 2, 4};
// The curvature only has to show a peak's shape; its own noise is larger than that of the sums.
constexpr double CurvatureShare = 0.5;

struct Filters {
  long curvatureHalf, boxHalf, apart;
  std::vector<double> curvature, curvatureVariance, sum, sumVariance;
};

Filters Filter(std::span<const double> net, std::span<const double> variances, double width) {
  Filters f;
  f.curvatureHalf = std::max(2L, std::lround(0.75 * width));
  f.boxHalf = std::max(1L, std::lround(0.5 * width));
  f.apart = std::max(1L, std::lround(width / 3));
  const std::vector<double> second = SavitzkyGolayWeights(static_cast<int>(f.curvatureHalf), 2, 2);
  f.curvature = ApplyWindow(net, second);
  f.curvatureVariance = ApplyWindowVariance(variances, second);
  f.sum = WindowSums(net, static_cast<int>(f.boxHalf));
  f.sumVariance = WindowSums(variances, static_cast<int>(f.boxHalf));
  return f;
}

double Score(double value, double variance) { return variance > 0 ? value / std::sqrt(variance) : 0; }

double Quantile(std::vector<double> values, double q) {
  if (values.empty()) return 0;
  const auto at = values.begin() + static_cast<long>(q * static_cast<double>(values.size() - 1));
  std::nth_element(values.begin(), at, values.end());
  return *at;
}

// Neighbouring points whose noise is shared (data rebinned or interpolated) make sums over a
// window scatter more than their variances say. The sums' scores are divided by their own
// observed scatter where that is larger than 1, taken from below 0 (the background is centred
// there): peaks only add scores above, so they can make the scatter look smaller, never larger.
// (The curvature's filter takes differences, which shared noise makes smaller, not larger.)
double CalibrateSums(std::vector<double>& sums) {
  const double scale = std::max(1.0, -Quantile(sums, 0.1587));
  for (double& z : sums) z /= scale;
  return scale;
}

}  // namespace

std::vector<PeakCandidate> DetectPeaks(std::span<const double> net, std::span<const double> variances,
                                       double typicalWidth, double sigma) {
  std::vector<PeakCandidate> found;
  const long n = static_cast<long>(net.size());
  for (double multiple : WidthMultiples) {
    const double width = typicalWidth * multiple;
    if (multiple > 1 && 3 * width > static_cast<double>(n)) break;
    const Filters f = Filter(net, variances, width);
    std::vector<double> bend(static_cast<std::size_t>(n)), sums(static_cast<std::size_t>(n));
    for (std::size_t i = 0; i < static_cast<std::size_t>(n); ++i) {
      bend[i] = Score(-f.curvature[i], f.curvatureVariance[i]);
      sums[i] = Score(f.sum[i], f.sumVariance[i]);
    }
    const double noiseScale = CalibrateSums(sums);
    std::vector<PeakCandidate> added;
    for (long i = f.boxHalf; i + f.boxHalf < n; ++i) {
      const std::size_t at = static_cast<std::size_t>(i);
      if (bend[at] < CurvatureShare * sigma) continue;
      bool highest = true;
      for (long k = std::max(0L, i - f.apart); k <= std::min(n - 1, i + f.apart) && highest; ++k)
        if (bend[static_cast<std::size_t>(k)] > bend[at] || (bend[static_cast<std::size_t>(k)] == bend[at] && k < i)) highest = false;
      if (!highest) continue;
      const double significance = sums[at];
      if (significance < sigma) continue;
      const bool near = std::any_of(found.begin(), found.end(), [&](const PeakCandidate& c) {
        const double reach = std::max(c.width, width) / 2;
        return std::fabs(static_cast<double>(c.index) - static_cast<double>(i)) <= reach;
      });
      if (!near) added.push_back({at, width, significance, noiseScale});
    }
    found.insert(found.end(), added.begin(), added.end());
  }
  std::sort(found.begin(), found.end(), [](const PeakCandidate& a, const PeakCandidate& b) { return a.index < b.index; });
  return found;
}

}  // namespace tolvar
