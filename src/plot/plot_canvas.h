// Where a plot is drawn: the graphics screen of the console and, when asked, a record of every
// line and label for a plot file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"

namespace tolvar {

inline constexpr std::uint16_t SolidPattern = 0xFFFF;
inline constexpr std::uint16_t DottedPattern = 0x8888;

// A straight line in plot space (x 0..639 from the left, y 0..199 from the bottom).
struct PlotStroke {
  float x1, y1, x2, y2;
  int colour;
  std::uint16_t pattern;
};

// A text at a cell of the 80 x 25 grid.
struct PlotLabel {
  int row, col;
  std::string text;
  int colour;
};

// Everything one drawing of a plot screen put on the screen, in drawing order per kind.
struct PlotPicture {
  std::vector<PlotStroke> strokes;
  std::vector<PlotLabel> labels;
};

struct PlotCanvas {
  Console& console;
  PlotPicture* picture = nullptr;  // when set, what is drawn is kept for a plot file
};

// Draws a line in plot space: the point (x, y) lands on pixel column nearest(x) and pixel row
// nearest(199 - y). A line with a coordinate that is not a number is not drawn. A fine line is
// detail that symbol art leaves out (GraphicsSurface::Detail); plot files draw it as any other.
void PlotLine(PlotCanvas& canvas, float x1, float y1, float x2, float y2, int colour,
              std::uint16_t pattern = SolidPattern, GraphicsSurface::Detail detail = GraphicsSurface::Detail::Plain);

// Prints text at (row, col) in colour on 0, then the colour goes back to 15 on 0. Characters
// that would fall outside columns 1 to 80 are dropped, so a label near the edge never wraps.
void PlotText(PlotCanvas& canvas, int row, int col, std::string_view text, int colour);

}  // namespace tolvar
