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

// The surface scaled to the window, with the text cells left out (the front end writes them).
SymbolArtSource PrepareSymbolArt(const Console& console, int cols, int rows);

// The symbol for a cell whose drawn pixels no symbol matched better than a blank (a thin stick
// off the cell's centre, a dotted grid line): within one or two pixel rows a horizontal line,
// within one or two pixel columns a vertical one, solid from 6 pixels on and dotted below; else a
// dot. ASCII stand-ins without Unicode. A blank for a cell with nothing drawn.
char32_t SparseInkSymbol(const SymbolArtSource& source, int col, int row, bool unicode);

}  // namespace tolvar
