// The HPGL instruction stream of a plot file: a recorded plot picture drawn with the plotter's pens.
#pragma once

#include <string>

#include "plot/plot_canvas.h"
#include "plot/plot_spaces.h"

namespace tolvar {

// The pens a plot may use: "No. of Plotter Pens" rounded, at least 1 and at most the 8 pens that
// the colours are sorted onto.
int UsablePens(float plotterPens);

// The pen a screen colour is drawn with when the plotter carries `pens` pens (1..8): black 1,
// red 2, green 3, blue 4, magenta 5, cyan 6, brown 7, yellow 8, light and dark shades sharing
// a pen; with fewer pens the numbers wrap round. Colour 0 (the background) gives 0: not drawn.
int PenForColour(int colour, int pens);

// The picture in HPGL, one instruction group per line ending in CR LF: initialisation, then pen
// by pen its lines and labels, then the pen put back.
std::string HpglText(const PlotPicture& picture, int pens, const PlotSpaces& spaces);

}  // namespace tolvar
