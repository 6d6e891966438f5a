#include "science/peak_measures.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

#include "science/savitzky_golay.h"

namespace tolvar {

namespace {

constexpr double AreaReach = 2;  // widths from the top
// How far above the highest point of a peak a fitted top may lie: a Gaussian sampled at half a
// width apart never peaks more than a fifth above its highest sample.
constexpr double MaxTopOverPoints = 2;

// The angle at a fractional point index.
double AngleAt(std::span<const double> x, double index) {
  const double last = static_cast<double>(x.size() - 1);
  index = std::clamp(index, 0.0, last);
  const std::size_t k = static_cast<std::size_t>(std::min(std::floor(index), last - 1));
  return x[k] + (index - static_cast<double>(k)) * (x[k + 1] - x[k]);
}

// The fractional index where `s` first falls to `level` from `top` towards `end` (inclusive).
std::optional<double> Crossing(const std::vector<double>& s, std::size_t top, std::size_t end, double level) {
  const long direction = end < top ? -1 : 1;
  for (long j = static_cast<long>(top) + direction; direction < 0 ? j >= static_cast<long>(end) : j <= static_cast<long>(end);
       j += direction) {
    const double here = s[static_cast<std::size_t>(j)], before = s[static_cast<std::size_t>(j - direction)];
    if (here <= level) return static_cast<double>(j - direction) + direction * (before - level) / (before - here);
  }
  return std::nullopt;
}

struct Vertex {
  double at, value;
};

// The vertex of y = c0 + c1 t + c2 t^2 fitted by least squares with weights w over [from, to], t
// the angle from `origin`; nothing when the parabola does not open downward with its vertex
// inside.
std::optional<Vertex> FitParabola(std::span<const double> x, std::span<const double> y, std::span<const double> w,
                                  std::size_t from, std::size_t to, double origin) {
  double m[3][4] = {};
  for (std::size_t i = from; i <= to; ++i) {
    const double t = x[i] - origin;
    const double powers[3] = {1, t, t * t};
    for (int a = 0; a < 3; ++a) {
      for (int b = 0; b < 3; ++b) m[a][b] += w[i] * powers[a] * powers[b];
      m[a][3] += w[i] * powers[a] * y[i];
    }
  }
  for (int c = 0; c < 3; ++c) {
    int pivot = c;
    for (int r = c + 1; r < 3; ++r)
      if (std::fabs(m[r][c]) > std::fabs(m[pivot][c])) pivot = r;
    for (int j = 0; j < 4; ++j) std::swap(m[c][j], m[pivot][j]);
    if (m[c][c] == 0) return std::nullopt;
    for (int r = 0; r < 3; ++r) {
      if (r == c) continue;
      const double factor = m[r][c] / m[c][c];
      for (int j = 0; j < 4; ++j) m[r][j] -= factor * m[c][j];
    }
  }
  const double c0 = m[0][3] / m[0][0], c1 = m[1][3] / m[1][1], c2 = m[2][3] / m[2][2];
  if (!(c2 < 0)) return std::nullopt;
  const double t = -c1 / (2 * c2);
  if (!(t >= x[from] - origin && t <= x[to] - origin)) return std::nullopt;
  return Vertex{origin + t, c0 + c1 * t + c2 * t * t};
}

// The top of a peak from the points within half its width: the logarithm of a Gaussian is a
// parabola, so a parabola through the logarithms of the counts (weighted by counts^2 / variance,
// Guo 2011) gives a Gaussian top's position and height without the bias of a parabola through
// the counts themselves; where a point is not above 0, the parabola through the counts.
std::optional<Vertex> FitTop(std::span<const double> x, std::span<const double> y, std::span<const double> v,
                             std::size_t from, std::size_t to, double origin) {
  const std::size_t count = to - from + 1;
  std::vector<double> logs(count), weights(count);
  const std::span<const double> xs = x.subspan(from, count);
  bool positive = true;
  for (std::size_t i = 0; i < count && positive; ++i) {
    const double value = y[from + i], variance = v[from + i] > 0 ? v[from + i] : 1;
    positive = value > 0;
    logs[i] = positive ? std::log(value) : 0;
    weights[i] = value * value / variance;
  }
  if (positive) {
    if (const auto top = FitParabola(xs, logs, weights, 0, count - 1, origin)) return Vertex{top->at, std::exp(top->value)};
  }
  for (std::size_t i = 0; i < count; ++i) weights[i] = v[from + i] > 0 ? 1 / v[from + i] : 1;
  return FitParabola(xs, y.subspan(from, count), weights, 0, count - 1, origin);
}

double Integral(std::span<const double> x, std::span<const double> y, std::size_t from, std::size_t to) {
  double sum = 0;
  for (std::size_t i = from; i < to; ++i) sum += 0.5 * (y[i] + y[i + 1]) * (x[i + 1] - x[i]);
  return sum;
}

// The net counts within `half` points of the top above the line through the smoothed profile's
// lowest points on either side, in standard uncertainties.
double Significance(std::span<const double> x, std::span<const double> net, std::span<const double> v,
                    const std::vector<double>& s, std::size_t from, std::size_t to, std::size_t top, std::size_t half) {
  const double slope = to > from ? (s[to] - s[from]) / (x[to] - x[from]) : 0;
  double excess = 0, variance = 0;
  for (std::size_t i = top > half ? top - half : 0; i <= std::min(top + half, s.size() - 1); ++i) {
    const double base = std::max(0.0, s[from] + slope * (x[i] - x[from]));
    excess += net[i] - base;
    variance += v[i];
  }
  return variance > 0 ? excess / std::sqrt(variance) : 0;
}

}  // namespace

bool MeasurePeak(std::span<const double> twoTheta, std::span<const double> net, std::span<const double> variances,
                 const PeakCandidate& candidate, std::size_t low, std::size_t high, double sigma, Peak& peak,
                 std::size_t& topPoint) {
  const std::size_t n = net.size();
  if (n < 3 || low >= high || high >= n) return false;
  const long smoothHalf = std::max(1L, std::lround(candidate.width / 4));
  const std::vector<double> weights = SavitzkyGolayWeights(static_cast<int>(smoothHalf), 2, 0);
  // Smoothed over the stretch between the neighbours (offset `low`).
  const std::vector<double> s = ApplyWindow(net.subspan(low, high - low + 1), weights);
  const std::size_t reach = static_cast<std::size_t>(std::max(1L, std::lround(candidate.width / 2)));
  const std::size_t from = std::max(low, candidate.index > reach ? candidate.index - reach : 0) - low;
  const std::size_t to = std::min(high, candidate.index + reach) - low;
  std::size_t top = from;
  for (std::size_t i = from; i <= to; ++i)
    if (s[i] > s[top]) top = i;
  const double height = s[top];
  if (!(height > 0)) return false;
  if (top + low == 0 || top + low == n - 1) return false;
  if ((top == from && top > 0 && s[top - 1] > height) || (top == to && top + 1 < s.size() && s[top + 1] > height)) return false;
  topPoint = low + top;

  const auto left = Crossing(s, top, 0, height / 2), right = Crossing(s, top, s.size() - 1, height / 2);
  const double topIndex = static_cast<double>(top);
  double halfLeft = left ? topIndex - *left : 0, halfRight = right ? *right - topIndex : 0;
  if (!left && !right) halfLeft = halfRight = candidate.width / 2;
  else if (!left) halfLeft = halfRight;
  else if (!right) halfRight = halfLeft;
  const double offset = static_cast<double>(low);
  const double fwhm = AngleAt(twoTheta, offset + topIndex + halfRight) - AngleAt(twoTheta, offset + topIndex - halfLeft);

  const std::size_t half = static_cast<std::size_t>(std::max(1L, std::lround((halfLeft + halfRight) / 2)));
  const std::size_t fitFrom = std::max(low, low + top > half ? low + top - half : 0);
  const std::size_t fitTo = std::min(high, low + top + half);
  auto vertex = fitTo >= fitFrom + 2 ? FitTop(twoTheta, net, variances, fitFrom, fitTo, twoTheta[low + top]) : std::nullopt;
  // A top far above every point the fit went through is no peak's top (a nearly flat parabola
  // through a few noisy points reaches any height): the highest point stands instead.
  if (vertex) {
    const double highest = *std::max_element(net.begin() + static_cast<long>(fitFrom), net.begin() + static_cast<long>(fitTo) + 1);
    if (!(std::isfinite(vertex->value) && vertex->value > 0 && vertex->value <= MaxTopOverPoints * highest)) vertex.reset();
  }

  peak.twoTheta = vertex ? vertex->at : twoTheta[low + top];
  peak.height = vertex ? vertex->value : height;
  // The area reaches to the lowest point towards each neighbour, and at most two widths out.
  std::size_t areaFrom = top, areaTo = top;
  for (std::size_t i = top; i-- > 0;) {
    if (twoTheta[low + i] < peak.twoTheta - AreaReach * fwhm) break;
    if (s[i] < s[areaFrom]) areaFrom = i;
  }
  for (std::size_t i = top + 1; i < s.size(); ++i) {
    if (twoTheta[low + i] > peak.twoTheta + AreaReach * fwhm) break;
    if (s[i] < s[areaTo]) areaTo = i;
  }
  peak.significance = Significance(twoTheta.subspan(low), net.subspan(low), variances.subspan(low), s, areaFrom, areaTo, top,
                                   half) / candidate.noiseScale;
  if (!(peak.significance >= sigma)) return false;
  peak.area = Integral(twoTheta, net, low + areaFrom, low + areaTo);
  peak.fwhm = fwhm;
  const double step = (twoTheta[high] - twoTheta[low]) / static_cast<double>(high - low);
  peak.detectionWidth = candidate.width * step;
  return true;
}

}  // namespace tolvar
