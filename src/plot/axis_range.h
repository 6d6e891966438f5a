// The ends of a plot's position axis, chosen from the first and last line of a pattern.
#pragma once

namespace tolvar {

struct AxisEnds {
  float axisMin = 0;
  float axisMax = 0;
};

// Two-theta (degrees): whole decades around the lines, with a decade of room at a line that lies
// on a multiple of 10; a first line below 10 degrees starts the axis at 0. d-spacing (angstrom):
// whole angstroms around the lines, widened by one when both ends fall on the same whole number
// so that the axis never has length 0. `unit` is TwoThetaUnit or DSpacingUnit (any other code
// counts as two-theta).
AxisEnds AxisRange(int unit, float smallest, float largest);

}  // namespace tolvar
