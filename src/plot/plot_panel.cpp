#include "plot/plot_panel.h"

#include <algorithm>
#include <cmath>

namespace tolvar {
namespace {

constexpr float AxisShare = 0.85f;  // of the screen width and of H
constexpr float PlotXMax = 639;

// Rounds half to even; values beyond the screen's reach are held at a harmless size.
int Nearest(float v) {
  if (std::isnan(v)) return 0;
  return static_cast<int>(std::nearbyint(std::clamp(v, -1e6f, 1e6f)));
}

}  // namespace

PlotPanel MakePlotPanel(const PanelPlace& place, int unit, float axisMin, float axisMax) {
  PlotPanel p;
  p.x0 = place.x0;
  p.y0 = place.y0;
  p.xLength = AxisShare * PlotXMax;
  p.yLength = AxisShare * place.height;
  p.tickLength = AxisShare * 2.5f;
  p.axisMin = axisMin;
  p.axisMax = axisMax;
  p.range = std::fabs(axisMax - axisMin);
  p.xTicks = p.range * (unit == DSpacingUnit ? 10.0f : 1.0f);
  p.xStep = p.range / p.xTicks;
  p.xScale = p.xLength / p.range;
  p.yTicks = place.yTicks;
  p.yScale = p.yLength / 100.0f;
  return p;
}

int labelRow(const PlotPanel& panel) {
  const float row = 24.0f - (panel.y0 - 10.0f) * 3.0f / 32.0f;
  return Nearest(row);
}

int LabelColumn(float x) { return Nearest((x - 5.0f) / 8.0f); }

}  // namespace tolvar
