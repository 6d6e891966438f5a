/*
 * Rounds the first and last line positions outwards to axis ends, in tens for two-theta and whole
 * numbers for d-spacing.
 */
#include "plot/axis_range.h"

#include <cmath>

#include "plot/plot_panel.h"

namespace tolvar {
namespace {

AxisEnds TwoThetaEnds(float p1, float p2) {
  AxisEnds ends;
  // Adds a decade even on a multiple of 10: 87 gives 90, but 90 gives 100.
  ends.axisMax = 10.0f * (std::floor(p2 / 10.0f) + 1.0f);
  const float a = p1 / 10.0f;
  const float k = std::floor(a);
  // Written as a negation so that NaN also takes this branch.
  if (!(k >= 1.0f)) ends.axisMin = 0;
  else if (a - k >= 0.00001f) ends.axisMin = 10.0f * k;
  else ends.axisMin = 10.0f * (k - 1.0f);  // the first line on a decade gets the decade below
  return ends;
}

AxisEnds DSpacingEnds(float d1, float d2) {
  AxisEnds ends;
  ends.axisMin = std::floor(d1);
  ends.axisMax = std::floor(d2) == d2 ? d2 : std::floor(d2) + 1.0f;
  if (ends.axisMax == ends.axisMin) ends.axisMax += 1.0f;
  return ends;
}

}  // namespace

AxisEnds AxisRange(int unit, float smallest, float largest) {
  return unit == DSpacingUnit ? DSpacingEnds(smallest, largest) : TwoThetaEnds(smallest, largest);
}

}  // namespace tolvar
