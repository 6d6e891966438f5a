#include "science/scan_statistics.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "science/savitzky_golay.h"

namespace tolvar {

namespace {

// The median of a chi-square variable of one degree of freedom.
constexpr double MedianChiSquare1 = 0.45493642;
constexpr std::size_t StrongestMaxima = 30;
constexpr std::size_t NoiseBlock = 400;      // points
constexpr std::size_t MinBlockRatios = 50;
constexpr long SmoothHalfWidth = 2;
// How far the prominence of a maximum is looked for, in points: far beyond any peak width.
constexpr long MaxReach = 2000;
constexpr double MinProminence = 8;  // standard uncertainties

// Where the values first fall to `level` walking from `peak` by `direction`, interpolated
// between points; nothing when they do not within `reach` points.
std::optional<double> HalfCrossing(std::span<const double> s, long peak, long direction, long reach, double level) {
  const long n = static_cast<long>(s.size());
  for (long k = 1; k <= reach; ++k) {
    const long j = peak + direction * k;
    if (j < 0 || j >= n) return std::nullopt;
    const double here = s[static_cast<std::size_t>(j)], before = s[static_cast<std::size_t>(j - direction)];
    if (here <= level) return static_cast<double>(j - direction) + direction * (before - level) / (before - here);
  }
  return std::nullopt;
}

}  // namespace

std::vector<double> LocalNoiseFactors(std::span<const double> values, std::span<const double> variances,
                                      const std::vector<Segment>& segments) {
  const std::size_t n = values.size();
  std::vector<double> positive;
  for (double v : variances)
    if (v > 0) positive.push_back(v);
  const double floor = 0.01 * Median(positive);
  // Each block's factor belongs to its centre point.
  std::vector<std::pair<double, double>> centres;
  std::vector<double> ratios;
  for (std::size_t start = 0; start < n; start += NoiseBlock) {
    const std::size_t end = std::min(n, start + NoiseBlock);
    ratios.clear();
    for (const Segment& segment : segments)
      for (std::size_t i = std::max(start, segment.begin + 1); i < end && i + 1 < segment.end; ++i) {
        const double r = values[i] - 0.5 * (values[i - 1] + values[i + 1]);
        const double expected = 1.5 * std::max(variances[i], floor);
        if (expected > 0) ratios.push_back(r * r / expected);
      }
    if (ratios.size() < MinBlockRatios) continue;
    const double factor = std::sqrt(Median(ratios) / MedianChiSquare1);
    if (std::isfinite(factor) && factor > 0) centres.push_back({0.5 * static_cast<double>(start + end - 1), factor});
  }
  std::vector<double> factors(n, 1.0);
  if (centres.empty()) return factors;
  std::size_t c = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double at = static_cast<double>(i);
    while (c + 1 < centres.size() && centres[c + 1].first <= at) ++c;
    if (at <= centres.front().first) factors[i] = centres.front().second;
    else if (c + 1 >= centres.size()) factors[i] = centres.back().second;
    else {
      const double t = (at - centres[c].first) / (centres[c + 1].first - centres[c].first);
      factors[i] = centres[c].second + t * (centres[c + 1].second - centres[c].second);
    }
  }
  return factors;
}

double TypicalPeakWidth(std::span<const double> values, std::span<const double> variances,
                        const std::vector<Segment>& segments) {
  struct Maximum {
    double prominence;
    double width;
  };
  std::vector<Maximum> maxima;
  const std::vector<double> weights = SavitzkyGolayWeights(SmoothHalfWidth, 2, 0);
  double squares = 0;
  for (double w : weights) squares += w * w;
  for (const Segment& segment : segments) {
    const long n = static_cast<long>(segment.end - segment.begin);
    if (n < 4 * SmoothHalfWidth + 1) continue;
    const std::vector<double> s = ApplyWindow(values.subspan(segment.begin, static_cast<std::size_t>(n)), weights);
    for (long i = 1; i + 1 < n; ++i) {
      const double top = s[static_cast<std::size_t>(i)];
      if (!(top > s[static_cast<std::size_t>(i - 1)] && top >= s[static_cast<std::size_t>(i + 1)])) continue;
      // The prominence: the height above the higher of the lowest points on either side before
      // the values rise above this top again (or the reach ends).
      double bases[2];
      long ends[2];
      for (int side = 0; side < 2; ++side) {
        const long direction = side == 0 ? -1 : 1;
        double lowest = top;
        long j = i + direction;
        for (long k = 0; k < MaxReach && j >= 0 && j < n && s[static_cast<std::size_t>(j)] <= top; ++k, j += direction)
          lowest = std::min(lowest, s[static_cast<std::size_t>(j)]);
        bases[side] = lowest;
        ends[side] = std::clamp(j, 0L, n - 1);
      }
      const double prominence = top - std::max(bases[0], bases[1]);
      const double noise = std::sqrt(squares * variances[segment.begin + static_cast<std::size_t>(i)]);
      if (!(prominence > MinProminence * noise)) continue;
      const double level = top - prominence / 2;
      const auto left = HalfCrossing(s, i, -1, i - ends[0], level), right = HalfCrossing(s, i, 1, ends[1] - i, level);
      if (left && right) maxima.push_back({prominence, *right - *left});
    }
  }
  std::sort(maxima.begin(), maxima.end(), [](const Maximum& a, const Maximum& b) { return a.prominence > b.prominence; });
  if (maxima.size() > StrongestMaxima) maxima.resize(StrongestMaxima);
  std::vector<double> widths;
  for (const Maximum& m : maxima) widths.push_back(m.width);
  return Median(widths);
}

}  // namespace tolvar
