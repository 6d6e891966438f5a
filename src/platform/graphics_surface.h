// The graphics screen: 640 x 200 pixels in the 16 console colours, with the 80 x 25 text grid
// drawn over it in 8 x 8 cells. Drawing coordinates are the logical window 0..639 by 0..199
// with y growing upward; pixel storage is row-major from the top.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace tolvar {

class GraphicsSurface {
 public:
  static constexpr int Width = 640;
  static constexpr int Height = 200;
  static constexpr std::uint16_t SolidLine = 0xFFFF;

  // Plain lines make up the picture. Fine lines (dotted grid lines, short ticks) are detail that
  // a picture of coarse terminal cells cannot show apart: they are drawn over the picture, which
  // stays beneath them (PlainPixelAt), so that such a picture can leave them out.
  enum class Detail { Plain, Fine };

  void Clear(int colour);
  // A straight line from (x1, y1) to (x2, y2) in logical coordinates; bit 15 of `pattern` is the
  // first pixel, and the pattern repeats every 16 pixels along the line.
  void Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern = SolidLine,
            Detail detail = Detail::Plain);
  void SetPixel(int x, int y, int colour);  // logical coordinates; outside the surface: nothing
  // The pixel in storage order: column x from the left, row y from the top; 0 outside the surface.
  int PixelAt(int x, int row) const {
    if (x < 0 || x >= Width || row < 0 || row >= Height) return 0;
    return pixels_[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
  }
  // The pixel as plain lines and text left it, without the fine lines drawn over it.
  int PlainPixelAt(int x, int row) const {
    if (x < 0 || x >= Width || row < 0 || row >= Height) return 0;
    return plain_[static_cast<std::size_t>(row)][static_cast<std::size_t>(x)];
  }
  // One character of the text grid, as the 8 x 8 glyph in fg on bg.
  void DrawCharCell(int row, int col, unsigned char ch, int fg, int bg);
  // Scrolls the pixel rows of text rows top..bottom up by one text row.
  void ScrollTextRowsUp(int top, int bottom);

  std::uint64_t Version() const { return version_; }

 private:
  void Plot(int x, int row, int colour, Detail detail = Detail::Plain);

  std::array<std::array<std::uint8_t, Width>, Height> pixels_{};
  std::array<std::array<std::uint8_t, Width>, Height> plain_{};
  std::uint64_t version_ = 0;
};

// The 8 x 8 glyph of a code page 437 character: 8 rows from the top, bit 7 the leftmost pixel.
const std::array<std::uint8_t, 8>& Glyph8x8(unsigned char ch);

}  // namespace tolvar
