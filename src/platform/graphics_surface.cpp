#include "platform/graphics_surface.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace tolvar {
namespace {

std::int64_t Distance(int a, int b) { return std::abs(std::int64_t{b} - a); }

// One coordinate of the pixels of a line of n + 1 pixels, as a function of the pixel's index i
// along the line: the major axis moves one every pixel, the other by its share, rounded.
struct LineAxis {
  std::int64_t start, sign;
  std::uint64_t delta, n;

  LineAxis(int from, int to, std::int64_t pixels)
      : start(from), sign(to < from ? -1 : 1), delta(Distance(from, to)), n(pixels) {}

  std::int64_t At(std::int64_t i) const {
    if (n == 0) return start;
    // delta and i are below 2^32, so the product fits.
    std::uint64_t product = static_cast<std::uint64_t>(i) * delta;
    std::uint64_t share = product / n + (2 * (product % n) >= n ? 1 : 0);
    return start + sign * static_cast<std::int64_t>(share);
  }

  // The first index in 0..n at which `past` holds (n + 1 when none); `past` turns true once.
  template <class Pred>
  std::int64_t FirstIndex(Pred past) const {
    std::int64_t lo = 0, hi = static_cast<std::int64_t>(n) + 1;
    while (lo < hi) {
      std::int64_t mid = lo + (hi - lo) / 2;
      if (past(At(mid))) hi = mid;
      else lo = mid + 1;
    }
    return lo;
  }

  // The indexes [first, last] at which the coordinate lies in lo..hi; first > last when none.
  std::pair<std::int64_t, std::int64_t> IndexesWithin(std::int64_t lo, std::int64_t hi) const {
    auto entered = [&](std::int64_t c) { return sign > 0 ? c >= lo : c <= hi; };
    auto left = [&](std::int64_t c) { return sign > 0 ? c > hi : c < lo; };
    return {FirstIndex(entered), FirstIndex(left) - 1};
  }
};

}  // namespace

void GraphicsSurface::Clear(int colour) {
  for (auto& row : pixels_) row.fill(static_cast<std::uint8_t>(colour & 15));
  for (auto& row : plain_) row.fill(static_cast<std::uint8_t>(colour & 15));
  ++version_;
}

void GraphicsSurface::Plot(int x, int row, int colour, Detail detail) {
  if (x < 0 || x >= Width || row < 0 || row >= Height) return;
  pixels_[row][x] = static_cast<std::uint8_t>(colour & 15);
  if (detail == Detail::Plain) plain_[row][x] = pixels_[row][x];
}

void GraphicsSurface::SetPixel(int x, int y, int colour) {
  Plot(x, Height - 1 - y, colour);
  ++version_;
}

void GraphicsSurface::Line(int x1, int y1, int x2, int y2, int colour, std::uint16_t pattern, Detail detail) {
  // Only the part of the line on the surface is walked, so a line to a far-off point costs no
  // more than one across the screen; the pattern keeps the phase of the line's true start.
  const std::int64_t n = std::max(Distance(x1, x2), Distance(y1, y2));
  const LineAxis xs{x1, x2, n}, ys{y1, y2, n};
  const auto [xFirst, xLast] = xs.IndexesWithin(0, Width - 1);
  const auto [yFirst, yLast] = ys.IndexesWithin(0, Height - 1);
  for (std::int64_t i = std::max(xFirst, yFirst); i <= std::min(xLast, yLast); ++i)
    if (pattern & (0x8000u >> (i % 16)))
      Plot(static_cast<int>(xs.At(i)), Height - 1 - static_cast<int>(ys.At(i)), colour, detail);
  ++version_;
}

void GraphicsSurface::DrawCharCell(int row, int col, unsigned char ch, int fg, int bg) {
  if (row < 1 || row > Height / 8 || col < 1 || col > Width / 8) return;
  const auto& glyph = Glyph8x8(ch);
  int top = (row - 1) * 8, left = (col - 1) * 8;
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) Plot(left + gx, top + gy, (glyph[gy] & (0x80 >> gx)) ? fg : bg);
  ++version_;
}

void GraphicsSurface::ScrollTextRowsUp(int top, int bottom) {
  top = std::max(top, 1);
  bottom = std::min(bottom, Height / 8);
  if (top > bottom) return;
  for (int r = (top - 1) * 8; r < (bottom - 1) * 8; ++r) {
    pixels_[r] = pixels_[r + 8];
    plain_[r] = plain_[r + 8];
  }
  for (int r = (bottom - 1) * 8; r < bottom * 8; ++r) {
    pixels_[r].fill(0);
    plain_[r].fill(0);
  }
  ++version_;
}

}  // namespace tolvar
