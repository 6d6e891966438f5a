// The frame of a stick-plot panel: axes, ticks, position and intensity labels, the d-spacing
// label row and the dotted grid lines.
#pragma once

#include <string_view>

#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"

namespace tolvar {

// What a screen shows around a panel.
struct PanelStyle {
  int axisColour = 9;
  std::string_view startFormat;  // template of the axis start label; empty: no position labels
  std::string_view labelFormat;  // template of the labels at the long ticks
  bool intensityLabels = false;  // 0 to 100 down the left side, and "Int."
  bool gridLines = false;
  bool dSpacingRow = false;      // the d-spacing of each position label on the row below it
};

PanelStyle EditDiffractStyle(int unit);
// The lower panel of the match graph; grid lines in the scaled view only.
PanelStyle MatchLowerStyle(bool scaledView);
PanelStyle MatchUpperStyle(bool scaledView);
PanelStyle SmBottomStyle();
PanelStyle SmMiddleStyle();
PanelStyle SmTopStyle();

// Tick intervals beyond this many are not drawn: only a typed axis of absurd length reaches it.
inline constexpr long MaxPositionTicks = 100000;

// Draws the frame of the panel; `lamda` gives the d-spacing label row its values. Returns the
// number of long ticks drawn.
int DrawPanel(PlotCanvas& canvas, const PlotPanel& panel, const PanelStyle& style, float lamda);

}  // namespace tolvar
