/*
 * Draws two stacked panels over a shared angle axis, as strokes and labels in plotter units.
 * ScanPicture first fits an Axis to the data of each direction; curves, ticks and peak sticks all
 * convert through it, which keeps them lined up. Curves are thinned to their extremes per column
 * before they become strokes. A search result of fewer than two points gives an empty plot.
 */
#include "peaks/scan_picture.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>

#include "science/scan_segments.h"

namespace tolvar {

namespace {

constexpr float Left = 900, Right = 10700;
constexpr float UpperBottom = 4000, UpperTop = 6950;
constexpr float LowerBottom = 700, LowerTop = 3700;
constexpr float CharWidth = 75, CharHeight = 108;
constexpr int Buckets = 2000;  // columns of a panel: a long scan is drawn as each column's extremes
enum Pen { Black = 1, Red = 2, Green = 3, Blue = 4 };

struct Axis {
  double from, to;
  float low, high;
  float At(double value) const {
    // An axis without length puts every value in its middle instead of dividing by zero. Values
    // outside the range are held within 2% beyond the ends: on the upper panel, 4000 to 6950,
    // nothing is drawn above 7009.
    const double t = to > from ? (value - from) / (to - from) : 0.5;
    return static_cast<float>(low + std::clamp(t, -0.02, 1.02) * (high - low));
  }
};

void Stroke(HpglPlot& plot, int pen, std::vector<HpglPoint> points) {
  // A lone point is doubled into a stroke of no length so that it is kept; an empty list adds
  // nothing.
  if (points.size() == 1) points.push_back(points.front());
  if (points.size() >= 2) plot.strokes.push_back({pen, std::nullopt, 100, std::move(points)});
}

void Label(HpglPlot& plot, float x, float y, const std::string& text) {
  plot.labels.push_back({Black, {x, y}, text, CharWidth, CharHeight, 1, 0});
}

std::string Number(double value) {
  if (std::fabs(value) < 1e-9) value = 0;  // no "-0" for a tick that sums to a hair below zero
  char text[32];
  std::snprintf(text, sizeof text, "%g", value);
  return text;
}

// A curve of many points as the lowest and highest point of each column, in order; broken
// where the scan has a gap.
void Curve(HpglPlot& plot, int pen, const Axis& x, const Axis& y, std::span<const double> xs,
           const std::function<double(std::size_t)>& value) {
  const double width = (x.to - x.from) / Buckets;
  for (const Segment& segment : ScanSegments(xs)) {
    std::vector<HpglPoint> points;
    std::size_t i = segment.begin;
    while (i < segment.end) {
      // Over 20 to 120 degrees a column is 0.05 wide, so a point at 20.12 falls in column 2.
      const double column = std::floor((xs[i] - x.from) / width);
      std::size_t lowest = i, highest = i, j = i;
      for (; j < segment.end && std::floor((xs[j] - x.from) / width) == column; ++j) {
        if (value(j) < value(lowest)) lowest = j;
        if (value(j) > value(highest)) highest = j;
      }
      // Taken in index order, not lowest first, so the line never runs back in angle. A column
      // with one point gives that point twice.
      for (std::size_t k : {std::min(lowest, highest), std::max(lowest, highest)})
        points.push_back({x.At(xs[k]), y.At(value(k))});
      i = j;
    }
    Stroke(plot, pen, std::move(points));
  }
}

// Rounds span / ticks up to 1, 2, 5 or 10 times a power of ten: a span of 70 with 4 ticks gives
// 17.5, hence 20. The span must be above 0 for the logarithm.
double NiceStep(double span, int ticks) {
  const double raw = span / ticks;
  const double power = std::pow(10, std::floor(std::log10(raw)));
  for (double m : {1.0, 2.0, 5.0, 10.0})
    if (m * power >= raw) return m * power;
  // Catches a `raw` that rounding in log10 or pow leaves just above 10 * power.
  return 10 * power;
}

void Frame(HpglPlot& plot, float bottom, float top) {
  Stroke(plot, Black, {{Left, bottom}, {Right, bottom}, {Right, top}, {Left, top}, {Left, bottom}});
}

void AngleTicks(HpglPlot& plot, const Axis& x) {
  const double step = NiceStep(x.to - x.from, 10);
  // Starts at the first multiple of the step inside the axis, 30 for an axis from 20.3 in steps of
  // 10. The 1e-9 keeps a last tick that repeated adding has pushed slightly past the end.
  for (double t = std::ceil(x.from / step) * step; t <= x.to + 1e-9; t += step) {
    const float at = x.At(t);
    for (float bottom : {LowerBottom, UpperBottom}) Stroke(plot, Black, {{at, bottom}, {at, bottom + 80}});
    const std::string text = Number(t);
    // Centres the text on its tick, counting 1.5 character widths per character.
    Label(plot, at - CharWidth * 1.5f * static_cast<float>(text.size()) / 2, LowerBottom - 220, text);
  }
  Label(plot, (Left + Right) / 2 - 500, LowerBottom - 450, "2theta (degrees)");
}

void ValueTicks(HpglPlot& plot, const Axis& y, bool squareRoot) {
  // The square-root axis holds roots, but its ticks are chosen on the plain values. An axis up to
  // 105 stands for 11025, which gives steps of 5000 and ticks at 0, 5000 and 10000, placed at 0,
  // 70.7 and 100.
  const double top = squareRoot ? y.to * y.to : y.to, bottom = squareRoot ? 0 : y.from;
  const double step = NiceStep(top - bottom, 4);
  for (double v = std::ceil(bottom / step) * step; v <= top + 1e-9; v += step) {
    const float at = y.At(squareRoot ? std::sqrt(v) : v);
    Stroke(plot, Black, {{Left, at}, {Left + 80, at}});
    const std::string text = Number(v);
    Label(plot, Left - 100 - CharWidth * 1.5f * static_cast<float>(text.size()), at - CharHeight / 2, text);
  }
}

}  // namespace

HpglPlot ScanPicture(const Scan& scan, const PeakSearchResult& result, const std::string& title,
                     const std::string& details) {
  HpglPlot plot;
  const std::size_t n = result.background.size();
  if (n < 2) return plot;
  // Both are cut to the searched stretch so that one index fits xs, ys, the background and alpha1.
  const std::span<const double> xs = std::span(scan.twoTheta).subspan(result.first, n);
  const std::span<const double> ys = std::span(scan.intensity).subspan(result.first, n);
  const Axis x{xs.front(), xs.back(), Left, Right};

  const double highest = *std::max_element(ys.begin(), ys.end());
  // Leaves 5% of room above the highest point; the 1e-9 keeps the axis from having no length when
  // all intensities are zero.
  const Axis upper{0, std::sqrt(std::max(highest, 1e-9)) * 1.05, UpperBottom, UpperTop};
  auto root = [](double v) { return std::sqrt(std::max(v, 0.0)); };
  Frame(plot, UpperBottom, UpperTop);
  Curve(plot, Black, x, upper, xs, [&](std::size_t i) { return root(ys[i]); });
  Curve(plot, Blue, x, upper, xs, [&](std::size_t i) { return root(result.background[i]); });
  ValueTicks(plot, upper, true);

  double netHigh = 0, netLow = 0;
  for (double v : result.alpha1) netHigh = std::max(netHigh, v), netLow = std::min(netLow, v);
  // Negative net values get at most a fifth of the highest one, plus a 2% margin, so a deep dip
  // cannot squeeze the peaks. For 1000 and -500 the axis runs from -220 to 1050.
  const Axis lower{std::max(netLow, -0.2 * netHigh) - 0.02 * netHigh, netHigh * 1.05 + 1e-9, LowerBottom, LowerTop};
  Frame(plot, LowerBottom, LowerTop);
  Stroke(plot, Black, {{Left, lower.At(0)}, {Right, lower.At(0)}});
  Curve(plot, Green, x, lower, xs, [&](std::size_t i) { return result.alpha1[i]; });
  for (const Peak& peak : result.peaks) {
    const float at = x.At(peak.twoTheta);
    // Sticks stand on the zero line, which can lie above the bottom of the frame.
    Stroke(plot, Red, {{at, lower.At(0)}, {at, lower.At(peak.height)}});
    Stroke(plot, Red, {{at, UpperTop - 150}, {at, UpperTop}});
  }
  ValueTicks(plot, lower, false);
  AngleTicks(plot, x);
  Label(plot, Left, UpperTop + 420, title);
  Label(plot, Left, UpperTop + 80, "scan and background (square root scale)");
  Label(plot, Left, UpperTop + 250, details);
  Label(plot, Left, LowerTop + 80, std::string(result.stripped ? "net, K-alpha2 taken out, " : "net, ") + "and the " +
                                       std::to_string(result.peaks.size()) + " peaks");
  return plot;
}

}  // namespace tolvar
