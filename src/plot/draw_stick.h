// One reflection line of a stick plot: a vertical stick from the position axis up to its intensity.
#pragma once

#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"

namespace tolvar {

// True when the position lies on the panel's axis, ends included.
bool InAxisRange(const PlotPanel& panel, float position);

// Draws the stick of a line at `position` (plot unit) with `intensity` (0 to 100 fills the
// intensity axis; more draws past its top). A line outside the axis range is not drawn.
void DrawStick(PlotCanvas& canvas, const PlotPanel& panel, float position, float intensity, int colour);

}  // namespace tolvar
