// Paints a block of rows in one colour.
#pragma once

#include "platform/console.h"

namespace tolvar {

// For every row firstRow..lastRow: `width` blanks at `column` in fg on bg, ending the line.
void PaintRows(Console& console, int firstRow, int column, int lastRow, int fg, int bg, int width);

}  // namespace tolvar
