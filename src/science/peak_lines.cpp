#include "science/peak_lines.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace tolvar {

std::vector<double> ScaledIntensities(std::span<const Peak> peaks, PeakIntensity measure) {
  auto value = [measure](const Peak& p) { return measure == PeakIntensity::Height ? p.height : p.area; };
  double strongest = 0;
  for (const Peak& p : peaks) strongest = std::max(strongest, value(p));
  std::vector<double> scaled(peaks.size(), 0.0);
  if (!(strongest > 0)) return scaled;
  for (std::size_t i = 0; i < peaks.size(); ++i)
    if (value(peaks[i]) > 0) scaled[i] = std::round(1000 * value(peaks[i]) / strongest) / 10;
  return scaled;
}

std::vector<PatternLine> PeakLines(std::span<const Peak> peaks, double wavelength, PeakIntensity measure,
                                   std::size_t maxLines) {
  constexpr double Radian = std::numbers::pi / 180;
  const std::vector<double> intensities = ScaledIntensities(peaks, measure);
  std::vector<PatternLine> lines;
  if (!(wavelength > 0)) return lines;
  for (std::size_t i = 0; i < peaks.size(); ++i) {
    const double theta = peaks[i].twoTheta * Radian / 2;
    if (!(intensities[i] > 0) || !(theta > 0) || !(theta < std::numbers::pi / 2)) continue;
    lines.push_back({static_cast<float>(theta), static_cast<float>(wavelength / (2 * std::sin(theta))),
                     static_cast<float>(intensities[i]), 0});
  }
  std::stable_sort(lines.begin(), lines.end(), [](const PatternLine& a, const PatternLine& b) {
    return a.intensity != b.intensity ? a.intensity > b.intensity : a.d > b.d;
  });
  if (lines.size() > maxLines) lines.resize(maxLines);
  std::sort(lines.begin(), lines.end(), [](const PatternLine& a, const PatternLine& b) { return a.d > b.d; });
  return lines;
}

}  // namespace tolvar
