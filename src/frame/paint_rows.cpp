/*
 * Fills a block with blanks row by row and leaves the colour at 15 on 0, whatever it was before.
 */
#include "frame/paint_rows.h"

#include <string>

namespace tolvar {

void PaintRows(Console& console, int firstRow, int column, int lastRow, int fg, int bg, int width) {
  console.Color(fg, bg);
  for (int row = firstRow; row <= lastRow; ++row) {
    console.Locate(row, column);
    console.PrintLine(std::string(width, ' '));
  }
  console.Color(15, 0);
}

}  // namespace tolvar
