// A plot file's strokes and labels as an SVG picture of the plotter page.
#pragma once

#include <string>

#include "plot/hpgl_reader.h"

namespace tolvar {

// The page is the plotter space, 11040 x 7721 units of 0.025 mm (276 x 193 mm), white, y
// turned to grow downward. Strokes are paths in their pen's ink (PenInk), line types as dash
// arrays; labels are monospace texts of the character size the plot gives, each character on
// the plotter's own character spacing. Pen 0 draws nothing.
std::string SvgText(const HpglPlot& plot);

}  // namespace tolvar
