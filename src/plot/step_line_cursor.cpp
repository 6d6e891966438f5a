/*
 * Moves the highlight of a stick plot by redrawing just two sticks, the old one in its own colour
 * and the new one in the cursor colour. StepLineCursor first makes sure that some line is in
 * range, because the wrapping searches count on that and on increasing positions.
 */
#include "plot/step_line_cursor.h"

#include <algorithm>
#include <cstddef>

#include "plot/draw_stick.h"

namespace tolvar {
namespace {

// The lines the spans really hold.
int HeldCount(const PlotLines& lines) {
  const std::size_t held = std::min(lines.position.size(), lines.intensity.size());
  const int room = held == 0 ? 0 : static_cast<int>(std::min<std::size_t>(held - 1, 1u << 30));
  return std::clamp(lines.count, 0, room);
}

float Position(const PlotLines& lines, int i) { return lines.position[static_cast<std::size_t>(i)]; }

void DrawLine(PlotCanvas& canvas, const PlotPanel& panel, const PlotLines& lines, int count, int i, int colour) {
  if (i < 1 || i > count) return;
  DrawStick(canvas, panel, Position(lines, i), lines.intensity[static_cast<std::size_t>(i)], colour);
}

int NextIndex(const PlotPanel& panel, const PlotLines& lines, int count, int index) {
  ++index;
  if (index < 1 || index > count || Position(lines, index) > panel.axisMax) {
    index = 1;
    while (index < count && Position(lines, index) < panel.axisMin) ++index;
  }
  return index;
}

int PreviousIndex(const PlotPanel& panel, const PlotLines& lines, int count, int index) {
  --index;
  if (index < 1 || index > count || Position(lines, index) < panel.axisMin) {
    index = count;
    while (index > 1 && Position(lines, index) > panel.axisMax) --index;
  }
  return index;
}

}  // namespace

bool AnyLineInRange(const PlotPanel& panel, const PlotLines& lines) {
  const int count = HeldCount(lines);
  for (int i = 1; i <= count; ++i)
    if (InAxisRange(panel, Position(lines, i))) return true;
  return false;
}

int StepLineCursor(PlotCanvas& canvas, const PlotPanel& panel, const PlotLines& lines, int index, CursorStep step,
                   int stickColour) {
  if (!AnyLineInRange(panel, lines)) return index;
  const int count = HeldCount(lines);
  DrawLine(canvas, panel, lines, count, index, stickColour);
  index = step == CursorStep::Next ? NextIndex(panel, lines, count, index) : PreviousIndex(panel, lines, count, index);
  DrawLine(canvas, panel, lines, count, index, CursorColour);
  return index;
}

}  // namespace tolvar
