// A measured profile drawn behind a stick plot, so that the lines can be checked against the scan
// they were found in.
#pragma once

#include <span>

#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"

namespace tolvar {

// Draws the profile (2theta in degrees, intensities) on the panel in its unit (TwoThetaUnit, or
// DSpacingUnit at the wavelength `lamda`): scaled so that the lowest point within the axis range
// lies on the position axis and the highest reaches the top of the intensity axis (100), one point
// per pixel column (the highest that falls on it), joined by lines. Points outside the axis range
// are left out; nothing is drawn when fewer than two remain.
void DrawProfile(PlotCanvas& canvas, const PlotPanel& panel, int unit, double lamda, std::span<const double> twoTheta,
                 std::span<const double> intensity, int colour);

}  // namespace tolvar
