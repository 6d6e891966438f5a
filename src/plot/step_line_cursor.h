// The highlighted line of a stick plot, moved along the lines inside the axis range.
#pragma once

#include <span>

#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"

namespace tolvar {

inline constexpr int CursorColour = 14;

enum class CursorStep { Next, Previous };

// Lines 1..count of `position` (plot unit, increasing) and `intensity`; entry 0 is not used.
struct PlotLines {
  std::span<const float> position;
  std::span<const float> intensity;
  int count = 0;
};

// True when at least one line lies inside the axis range.
bool AnyLineInRange(const PlotPanel& panel, const PlotLines& lines);

// Draws the current line again in the stick colour, steps to the next or previous line inside
// the axis range, wrapping at either end, and draws that one in colour 14; returns its index.
// With no line inside the axis range nothing is drawn and `index` comes back unchanged.
int StepLineCursor(PlotCanvas& canvas, const PlotPanel& panel, const PlotLines& lines, int index, CursorStep step,
                   int stickColour);

}  // namespace tolvar
