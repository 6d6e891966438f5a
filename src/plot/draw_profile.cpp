/*
 * Thins a measured scan to one highest point per pixel column and joins the columns by lines, in a
 * second pass because the height scale needs the lowest and highest intensity of the first.
 */
#include "plot/draw_profile.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace tolvar {

void DrawProfile(PlotCanvas& canvas, const PlotPanel& panel, int unit, double lamda, std::span<const double> twoTheta,
                 std::span<const double> intensity, int colour) {
  struct Column {
    long x;
    double top;
  };
  std::vector<Column> columns;
  double low = INFINITY, high = -INFINITY;
  const std::size_t n = std::min(twoTheta.size(), intensity.size());
  for (std::size_t i = 0; i < n; ++i) {
    double position = twoTheta[i];
    if (unit == DSpacingUnit) {
      // d = lamda / (2 sin theta), theta being half of 2theta: 60 degrees gives s = 0.5, so d
      // equals lamda. An angle of 0 has no finite d and is skipped.
      const double s = std::sin(twoTheta[i] * std::numbers::pi / 360);
      if (!(s > 0) || !(lamda > 0)) continue;
      position = lamda / (2 * s);
    }
    // The negated test also drops a NaN position, which would fail both comparisons.
    if (!(position >= panel.axisMin && position <= panel.axisMax) || !std::isfinite(intensity[i])) continue;
    const long x = std::lround(panel.x0 + (position - panel.axisMin) * panel.xScale);
    low = std::min(low, intensity[i]);
    high = std::max(high, intensity[i]);
    // The points come in order of angle, so those of one pixel column follow each other.
    if (!columns.empty() && columns.back().x == x) columns.back().top = std::max(columns.back().top, intensity[i]);
    else columns.push_back({x, intensity[i]});
  }
  // A flat profile leaves high equal to low, and y would divide by zero.
  if (columns.size() < 2 || !(high > low)) return;
  // Positions in d run the other way: the columns in pixel order.
  std::sort(columns.begin(), columns.end(), [](const Column& a, const Column& b) { return a.x < b.x; });
  const auto y = [&](double top) { return panel.y0 + static_cast<float>((top - low) / (high - low) * 100) * panel.yScale; };
  for (std::size_t i = 1; i < columns.size(); ++i)
    PlotLine(canvas, static_cast<float>(columns[i - 1].x), y(columns[i - 1].top), static_cast<float>(columns[i].x),
             y(columns[i].top), colour);
}

}  // namespace tolvar
