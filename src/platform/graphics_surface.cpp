#include "platform/graphics_surface.h"

#include <cstdlib>

namespace tolvar {

void GraphicsSurface::Clear(int colour) {
  for (auto& row : pixels_) row.fill(static_cast<std::uint8_t>(colour & 15));
  ++version_;
}

void GraphicsSurface::Plot(int x, int row, int colour) {
  if (x < 0 || x >= Width || row < 0 || row >= Height) return;
  pixels_[row][x] = static_cast<std::uint8_t>(colour & 15);
}

void GraphicsSurface::SetPixel(int x, int y, int colour) {
  Plot(x, Height - 1 - y, colour);
  ++version_;
}

void GraphicsSurface::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern) {
  // Bresenham over logical coordinates; the pattern bit advances with every pixel of the line.
  int dx = std::abs(x2 - x1), sx = x1 < x2 ? 1 : -1;
  int dy = -std::abs(y2 - y1), sy = y1 < y2 ? 1 : -1;
  int err = dx + dy;
  int step = 0;
  for (;;) {
    if (pattern & (0x8000u >> (step % 16))) Plot(x1, Height - 1 - y1, colour);
    ++step;
    if (x1 == x2 && y1 == y2) break;
    int e2 = 2 * err;
    if (e2 >= dy) {
      err += dy;
      x1 += sx;
    }
    if (e2 <= dx) {
      err += dx;
      y1 += sy;
    }
  }
  ++version_;
}

void GraphicsSurface::DrawCharCell(int row, int col, unsigned char ch, int fg, int bg) {
  const auto& glyph = Glyph8x8(ch);
  int top = (row - 1) * 8, left = (col - 1) * 8;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) Plot(left + gx, top + gy, (glyph[gy] & (0x80 >> gx)) ? fg : bg);
  ++version_;
}

void GraphicsSurface::ScrollTextRowsUp(int top, int bottom) {
  for (int r = (top - 1) * 8; r < (bottom - 1) * 8; ++r) pixels_[r] = pixels_[r + 8];
  for (int r = (bottom - 1) * 8; r < bottom * 8 && r < Height; ++r) pixels_[r].fill(0);
  ++version_;
}

}  // namespace tolvar
