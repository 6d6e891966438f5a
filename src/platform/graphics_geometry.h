// Where the graphics surface goes as a pixel image in a terminal window: its cells and pixels.
#pragma once

#include <optional>

#include "platform/graphics_protocol.h"

namespace tolvar {

// The terminal window: its size in cells and, when the terminal reports it, one cell's size in
// pixels (0 when unknown).
struct TerminalWindow {
  int cols = 0;
  int rows = 0;
  int cellWidth = 0;
  int cellHeight = 0;
};

// The image covers the top-left `cols` x `rows` cells and is `width` x `height` pixels.
struct PixelImage {
  int cols = 0;
  int rows = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const PixelImage&, const PixelImage&) = default;
};

// The surface was made for a 4:3 monitor, its pixels 2.4 times as tall as wide, so the image is
// the largest 4:3 picture of whole cells that fits above the window's bottom row (an image that
// reached it would scroll the screen). It is never narrower than 640 pixels while the window is
// that wide, so the 8 x 8 text keeps every pixel column; the height then sets the aspect. Sixel
// images are a whole number of 6-pixel bands high and at most 1000 x 1000 pixels, the largest
// xterm shows. Nothing when the cell size is unknown, the
// window is below 80 x 25 or the image would be under 320 x 100 pixels.
std::optional<PixelImage> PixelImageGeometry(const TerminalWindow& window, GraphicsProtocol protocol);

// The terminal cell (0-based row and column) under the centre of text row `row`, column `col`
// of the surface (1-based) in the image: where the cursor goes.
struct TerminalSpot {
  int row = 0;
  int col = 0;
  friend bool operator==(const TerminalSpot&, const TerminalSpot&) = default;
};
TerminalSpot TextCellInImage(const PixelImage& image, const TerminalWindow& window, int row, int col);

}  // namespace tolvar
