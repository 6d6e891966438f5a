// The geometry and scales of one stick-plot panel, and where each plot screen puts its panels.
#pragma once

namespace tolvar {

// Units of the position axis, coded as `plotUnit`.
inline constexpr int TwoThetaUnit = 1;  // degrees
inline constexpr int DSpacingUnit = 2;  // angstrom

struct PlotPanel {
  float x0 = 0, y0 = 0;   // where the two axes meet, in plot space
  float xLength = 0;      // of the position axis
  float yLength = 0;      // of the intensity axis
  float tickLength = 0;   // of a short tick
  float axisMin = 0, axisMax = 0;
  float range = 0;        // abs(axisMax - axisMin)
  float xTicks = 0;       // tick intervals on the position axis: one per degree or per 0.1 angstrom
  float xStep = 0;        // position between two ticks
  float xScale = 0;       // pixels per unit of position
  float yTicks = 0;       // tick intervals on the intensity axis
  float yScale = 0;       // pixels per unit of intensity (0 to 100)
};

// A screen's choice of origin, height H (the intensity axis is 0.85 H long) and intensity ticks.
struct PanelPlace {
  float x0, y0, height, yTicks;
};

inline constexpr PanelPlace EditDiffractPlace{60, 45, 92, 10};
// The upper panel of the match graph and the upper panels of the S-M table plot each start where
// the panel below ends (y0 + 51).
inline constexpr PanelPlace MatchLowerPlace{70, 55, 60, 5};
inline constexpr PanelPlace MatchUpperPlace{70, 106, 60, 5};
inline constexpr PanelPlace SmBottomPlace{70, 35, 60, 5};
inline constexpr PanelPlace SmMiddlePlace{70, 86, 60, 5};
inline constexpr PanelPlace SmTopPlace{70, 137, 60, 5};

// The panel at `place` with the position axis axisMin..axisMax in `unit` (any unit other than
// DSpacingUnit counts as two-theta). All fields are single precision.
PlotPanel MakePlotPanel(const PanelPlace& place, int unit, float axisMin, float axisMax);

// The text row of the panel's position labels: nearest(24 - (y0 - 10) x 3 / 32).
int labelRow(const PlotPanel& panel);

// The text column of a label under position x of plot space: nearest((x - 5) / 8).
int LabelColumn(float x);

}  // namespace tolvar
