/*
 * Reduces the graphics screen to character cells, each with one ink colour and an 8 x 8 shape in
 * black and white. PrepareSymbolArt fills both from the scaled surface. SparseInkSymbol later
 * reads the shape alone and picks a line or dot character from the box around a cell's lit pixels.
 */
#include "platform/symbol_art_source.h"

#include <algorithm>
#include <array>

#include "platform/surface_image.h"

namespace tolvar {
namespace {

constexpr int CellPixels = 8;

// Colour 0 is never counted, so 0 means that the cell holds nothing else. On a tie the lower
// colour number wins.
int MostFrequentInk(const std::array<int, 16>& counts) {
  int best = 0, bestCount = 0;
  for (int c = 1; c < 16; ++c)
    if (counts[c] > bestCount) {
      best = c;
      bestCount = counts[c];
    }
  return best;
}

}  // namespace

SymbolArtSource PrepareSymbolArt(const Console& console, int cols, int rows) {
  SymbolArtSource source;
  if (cols <= 0 || rows <= 0) return source;
  source.cols = cols;
  source.rows = rows;
  const int width = cols * CellPixels;
  const std::vector<std::uint8_t> pixels =
      ScaledSurface(console, width, rows * CellPixels, TextInImage::Blank, FineDetail::Drop);
  source.shape.assign(pixels.size() * 4, 0);
  source.ink.assign(static_cast<std::size_t>(cols) * rows, 0);
  for (int row = 0; row < rows; ++row)
    for (int col = 0; col < cols; ++col) {
      // Visits the cell's 64 pixels by their index in the whole picture. It runs twice, since the
      // ink must be known before the shape is written.
      auto each = [&](auto&& visit) {
        for (int y = row * CellPixels; y < (row + 1) * CellPixels; ++y)
          for (int x = col * CellPixels; x < (col + 1) * CellPixels; ++x)
            visit(static_cast<std::size_t>(y) * width + x);
      };
      std::array<int, 16> counts{};
      each([&](std::size_t at) { ++counts[pixels[at]]; });
      const int ink = MostFrequentInk(counts);
      source.ink[static_cast<std::size_t>(row) * cols + col] = static_cast<std::uint8_t>(ink);
      each([&](std::size_t at) {
        // Other colours go black like the background: with 20 pixels of colour 7 and 10 of colour
        // 4, only the 20 are lit.
        const std::uint8_t level = ink != 0 && pixels[at] == ink ? 255 : 0;
        std::fill_n(&source.shape[at * 4], 3, level);
        source.shape[at * 4 + 3] = 255;
      });
    }
  return source;
}

char32_t SparseInkSymbol(const SymbolArtSource& source, int col, int row, bool unicode) {
  if (col < 0 || row < 0 || col >= source.cols || row >= source.rows) return U' ';
  const int width = source.cols * CellPixels;
  int top = CellPixels, bottom = -1, left = CellPixels, right = -1;
  for (int y = 0; y < CellPixels; ++y)
    for (int x = 0; x < CellPixels; ++x) {
      const std::size_t at = (static_cast<std::size_t>(row * CellPixels + y) * width + col * CellPixels + x) * 4;
      // The first byte is enough, as red, green and blue were set alike.
      if (source.shape[at] == 0) continue;
      top = std::min(top, y);
      bottom = std::max(bottom, y);
      left = std::min(left, x);
      right = std::max(right, x);
    }
  if (bottom < 0) return U' ';
  // A stub no wider than high is the end of a stick, not a piece of a horizontal line.
  if (bottom - top <= 1 && right - left > bottom - top) return unicode ? U'\u2500' : U'-';  // ─
  // A 2 x 2 stub fails the test above and becomes a vertical line here; a box 5 wide and 4 high
  // reaches the dot.
  if (right - left <= 1) return unicode ? U'\u2502' : U'|';                               // │
  return unicode ? U'\u00B7' : U'.';  // ·
}

}  // namespace tolvar
