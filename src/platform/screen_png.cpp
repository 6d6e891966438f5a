/*
 * Paints the console into a new picture, turning each colour number into RGB, and hands it to the
 * PNG writer. The console's mode decides the source: the surface's pixels, or the text cells drawn
 * glyph by glyph.
 */
#include "platform/screen_png.h"

#include "platform/console_palette.h"
#include "platform/png_file.h"

namespace tolvar {
namespace {

constexpr int CellPixels = 8;

void DrawSurface(const GraphicsSurface& surface, RgbImage& image) {
  for (int row = 0; row < GraphicsSurface::Height; ++row)
    for (int x = 0; x < GraphicsSurface::Width; ++x) image.Set(x, row, ConsoleRgb(surface.PixelAt(x, row)));
}

void DrawCells(const Console& console, RgbImage& image) {
  for (int r = 1; r <= Console::Rows; ++r)
    for (int c = 1; c <= Console::Cols; ++c) {
      const Cell& cell = console.At(r, c);
      const auto& glyph = Glyph8x8(cell.ch);
      for (int gy = 0; gy < CellPixels; ++gy)
        for (int gx = 0; gx < CellPixels; ++gx) {
          // The high bit is the leftmost pixel: gx 0 tests 0x80, gx 7 tests 0x01.
          const bool ink = glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx);
          // Cells count from 1 and pixels from 0: row 2, column 3 starts at x 16, y 8.
          image.Set((c - 1) * CellPixels + gx, (r - 1) * CellPixels + gy, ConsoleRgb(ink ? cell.fg : cell.bg));
        }
    }
}

}  // namespace

RgbImage ScreenImage(const Console& console) {
  RgbImage image(GraphicsSurface::Width, GraphicsSurface::Height);
  if (console.GraphicsMode()) DrawSurface(console.Graphics(), image);
  else DrawCells(console, image);
  return image;
}

int SaveSurfacePng(const Console& console, Files& files, std::string_view name) {
  return WritePngFile(files, name, ScreenImage(console));
}

}  // namespace tolvar
