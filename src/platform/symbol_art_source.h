// What symbol art of the graphics screen is made from: the shape of the drawing at 8 x 8 pixels a
// terminal cell, and one ink colour a cell.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace tolvar {

// Plots are thin coloured lines on black. Matching symbols to colour averages loses them (a dot
// line covering a few pixels of a cell averages to black), so each cell takes the colour most of
// its drawn pixels have, and the shape of that colour's pixels is matched in black and white.
// Fine lines (dotted grid lines, short ticks) are left out: on a grid of terminal cells they only
// fill the plot with glyphs.
struct SymbolArtSource {
  int cols = 0;
  int rows = 0;
  // cols x 8 by rows x 8 pixels of 8-bit RGBA: white where the surface has the cell's ink, black
  // elsewhere.
  std::vector<std::uint8_t> shape;
  // Per cell, row by row: the console colour most of its non-black pixels have (on a tie the lower
  // number), 0 when the cell has none.
  std::vector<std::uint8_t> ink;
};

// The surface scaled to the window, with the text cells (the front end writes them) and the fine
// lines left out.
SymbolArtSource PrepareSymbolArt(const Console& console, int cols, int rows);

// The symbol for a cell whose drawn pixels no symbol matched better than a blank (a thin stick
// off the cell's centre): within one or two pixel rows and wider than high a horizontal line,
// within one or two pixel columns a vertical one (the stub of a stick's end too), else a dot.
// ASCII stand-ins without Unicode. A blank for a cell with nothing drawn. Dotted symbols are never
// used: they read as the grid lines the art leaves out.
char32_t SparseInkSymbol(const SymbolArtSource& source, int col, int row, bool unicode);

}  // namespace tolvar
