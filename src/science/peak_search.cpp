#include "science/peak_search.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <numbers>

#include "science/kalpha2_strip.h"
#include "science/peak_detection.h"
#include "science/peak_measures.h"
#include "science/savitzky_golay.h"
#include "science/scan_segments.h"
#include "science/scan_statistics.h"
#include "science/snip_background.h"

namespace tolvar {

namespace {

constexpr std::size_t MinPoints = 16;          // in the range searched
constexpr std::size_t MinSegmentPoints = 8;    // in a run without gaps
constexpr double FallbackWidth = 5;            // points, when no maximum can be measured
constexpr double MaxWidth = 40;                // points
constexpr double BackgroundWindow = 5;         // SNIP half-window, in typical widths
constexpr double ClipSigma = 2.5;              // points this far above the background are peaks
constexpr double RemnantShare = 0.1;           // of the height of the peak whose K-alpha2 it is

std::string Degrees(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// The points searched: [first, last).
void RangeOf(const Scan& scan, const PeakSearchSettings& settings, std::size_t& first, std::size_t& last) {
  const auto& x = scan.twoTheta;
  first = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), settings.fromTwoTheta) - x.begin());
  last = static_cast<std::size_t>(std::upper_bound(x.begin(), x.end(), settings.toTwoTheta) - x.begin());
  if (last < first) last = first;
}

// Variances scaled by the noise factors, none below a hundredth of their median (a point of 0
// counts still has some uncertainty).
std::vector<double> WorkingVariances(std::span<const double> variances, std::span<const double> factors) {
  std::vector<double> positive;
  for (double v : variances)
    if (v > 0) positive.push_back(v);
  double floor = 0.01 * Median(positive);
  if (!(floor > 0)) floor = 1;
  std::vector<double> scaled(variances.size());
  for (std::size_t i = 0; i < variances.size(); ++i) scaled[i] = factors[i] * factors[i] * std::max(variances[i], floor);
  return scaled;
}

// The SNIP background follows the lower edge of the noise; it is raised by the typical offset of
// the points above it, measured in standard uncertainties of the background (the median of the
// offsets once the peaks, far above, are clipped off).
void CentreBackground(std::span<const double> y, std::span<const double> v, std::vector<double>& b) {
  const std::size_t n = y.size();
  std::vector<double> sigma(n), z(n);
  for (std::size_t i = 0; i < n; ++i) {
    sigma[i] = std::sqrt(y[i] > b[i] && y[i] > 0 ? v[i] * b[i] / y[i] : v[i]);
    z[i] = sigma[i] > 0 ? (y[i] - b[i]) / sigma[i] : 0;
  }
  double offset = 0;
  std::vector<double> kept;
  for (int pass = 0; pass < 4; ++pass) {
    kept.clear();
    for (double value : z)
      if (value < offset + ClipSigma) kept.push_back(value);
    offset = Median(kept);
  }
  for (std::size_t i = 0; i < n; ++i) b[i] += offset * sigma[i];
}

void SearchSegment(std::span<const double> x, std::span<const double> y, std::span<const double> v, double width,
                   double sigma, const Radiation& radiation, bool strip, std::span<double> background,
                   std::span<double> alpha1, std::vector<Peak>& peaks) {
  // Averaged over about two widths first: the background is smooth, and less noise means less
  // clipping into it.
  const std::vector<double> smooth = ApplyWindow(y, SavitzkyGolayWeights(std::max(1, static_cast<int>(std::lround(width))), 0, 0));
  std::vector<double> positive(smooth.size());
  for (std::size_t i = 0; i < smooth.size(); ++i) positive[i] = std::max(smooth[i], 0.0);
  std::vector<double> b = SnipBackground(positive, static_cast<int>(std::lround(BackgroundWindow * width)));
  CentreBackground(y, v, b);
  std::vector<double> net(y.size());
  for (std::size_t i = 0; i < y.size(); ++i) net[i] = y[i] - b[i];
  if (strip) net = StripKalpha2(x, net, radiation.alpha1, radiation.alpha2, radiation.ratio);
  std::copy(b.begin(), b.end(), background.begin());
  std::copy(net.begin(), net.end(), alpha1.begin());

  const std::vector<PeakCandidate> candidates = DetectPeaks(net, v, width, sigma);
  std::size_t lastTop = SIZE_MAX;
  for (std::size_t c = 0; c < candidates.size(); ++c) {
    const std::size_t low = c > 0 ? candidates[c - 1].index : 0;
    const std::size_t high = c + 1 < candidates.size() ? candidates[c + 1].index : net.size() - 1;
    Peak peak;
    std::size_t top = 0;
    if (!MeasurePeak(x, net, v, candidates[c], low, high, sigma, peak, top)) continue;
    // Two candidates on one top are one peak: the more significant stays.
    if (top == lastTop) {
      if (peak.significance > peaks.back().significance) peaks.back() = peak;
      continue;
    }
    lastTop = top;
    peaks.push_back(peak);
  }
}

// Stripping leaves a little of a strong peak's K-alpha2 where the profile is steep; a weak peak
// just there is taken for that remnant and dropped. A real line at that place, a tenth of the
// other's height or less, could not be told from it anyway.
void DropAlpha2Remnants(const Radiation& radiation, std::vector<Peak>& peaks) {
  constexpr double Radian = std::numbers::pi / 180;
  std::vector<bool> remnant(peaks.size(), false);
  for (const Peak& strong : peaks) {
    const double s = std::sin(strong.twoTheta * Radian / 2) * radiation.alpha2 / radiation.alpha1;
    if (!(s < 1)) continue;
    const double alpha2 = 2 * std::asin(s) / Radian;
    const double within = std::max(0.5 * strong.fwhm, 0.5 * (alpha2 - strong.twoTheta));
    for (std::size_t j = 0; j < peaks.size(); ++j)
      if (std::fabs(peaks[j].twoTheta - alpha2) <= within && peaks[j].height < RemnantShare * strong.height) remnant[j] = true;
  }
  std::size_t kept = 0;
  for (std::size_t j = 0; j < peaks.size(); ++j)
    if (!remnant[j]) peaks[kept++] = peaks[j];
  peaks.resize(kept);
}

}  // namespace

PeakSearchResult FindPeaks(const Scan& scan, const PeakSearchSettings& settings) {
  PeakSearchResult result;
  std::size_t first = 0, last = 0;
  RangeOf(scan, settings, first, last);
  const std::size_t n = last - first;
  if (n < MinPoints) {
    result.error = "too few points (" + std::to_string(n) + ") " +
                   (n < scan.twoTheta.size() ? "in the range searched " : "") + "for a peak search";
    return result;
  }
  if (!(settings.sigma > 0) || !std::isfinite(settings.sigma)) {
    result.error = "the detection threshold must be a number above 0";
    return result;
  }
  const std::span<const double> x = std::span(scan.twoTheta).subspan(first, n);
  const std::span<const double> y = std::span(scan.intensity).subspan(first, n);
  const std::vector<Segment> segments = ScanSegments(x);
  result.first = first;
  std::vector<double> factors = LocalNoiseFactors(y, std::span(scan.variance).subspan(first, n), segments);
  const std::vector<double> v = WorkingVariances(std::span(scan.variance).subspan(first, n), factors);
  result.noiseFactor = Median(factors);

  double width = TypicalPeakWidth(y, v, segments);
  if (!(width > 0)) {
    width = FallbackWidth;
    result.notes.push_back("no peak width could be measured; " + Degrees(FallbackWidth) + " points taken");
  }
  // Filters and clipping take time in proportion to the width: a width from a damaged scan must
  // not make the search run for minutes.
  width = std::clamp(width, 2.0, std::max(2.0, std::min(MaxWidth, static_cast<double>(n) / 16)));
  const double step = (x.back() - x.front()) / static_cast<double>(n - 1);
  result.typicalFwhm = width * step;
  result.stripped = settings.radiation.HasAlpha2();
  result.background.assign(n, 0);
  result.alpha1.assign(n, 0);
  if (segments.size() > 1) result.notes.push_back(std::to_string(segments.size()) + " runs of points between gaps, searched one by one");

  for (const Segment& segment : segments) {
    const std::size_t count = segment.end - segment.begin;
    if (count < MinSegmentPoints) {
      std::copy(y.begin() + static_cast<long>(segment.begin), y.begin() + static_cast<long>(segment.end),
                result.background.begin() + static_cast<long>(segment.begin));
      continue;
    }
    SearchSegment(x.subspan(segment.begin, count), y.subspan(segment.begin, count), std::span(v).subspan(segment.begin, count),
                  width, settings.sigma, settings.radiation, result.stripped,
                  std::span(result.background).subspan(segment.begin, count),
                  std::span(result.alpha1).subspan(segment.begin, count), result.peaks);
  }
  std::sort(result.peaks.begin(), result.peaks.end(), [](const Peak& a, const Peak& b) { return a.twoTheta < b.twoTheta; });
  if (result.stripped) DropAlpha2Remnants(settings.radiation, result.peaks);
  return result;
}

}  // namespace tolvar
