/*
 * Maps a position on the panel's axis to a pixel column and draws a vertical line there, with the
 * range test also offered on its own.
 */
#include "plot/draw_stick.h"

namespace tolvar {

bool InAxisRange(const PlotPanel& panel, float position) {
  return !(position < panel.axisMin || position > panel.axisMax);
}

void DrawStick(PlotCanvas& canvas, const PlotPanel& panel, float position, float intensity, int colour) {
  if (position < panel.axisMin || position > panel.axisMax) return;
  const float x = panel.x0 + (position - panel.axisMin) * panel.xScale;
  PlotLine(canvas, x, panel.y0 + intensity * panel.yScale, x, panel.y0, colour);
}

}  // namespace tolvar
