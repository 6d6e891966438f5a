/*
 * Copies the graphics surface into a grid of colour numbers, leaving out text cells or fine lines
 * on request, then samples the grid at the size asked for. Rows and columns are sampled through
 * two index lists worked out once. SurfaceRgba looks up each sampled number in a colour table, so
 * both functions show the same picture.
 */
#include "platform/surface_image.h"

#include <algorithm>
#include <array>

#include "platform/console_palette.h"
#include "platform/text_overlay.h"

namespace tolvar {
namespace {

constexpr int W = GraphicsSurface::Width;
constexpr int H = GraphicsSurface::Height;

// The source index sampled by each of `size` target indexes, taken at the target pixel's centre.
std::vector<int> NearestIndexes(int size, int sourceSize) {
  std::vector<int> indexes(static_cast<std::size_t>(size));
  // The pixel centre (i + 0.5) * sourceSize / size, doubled to stay in whole numbers. From 640 to
  // 320, index 0 samples 1 and index 319 samples 639, so the result stays below sourceSize.
  for (int i = 0; i < size; ++i) indexes[i] = static_cast<int>((2L * i + 1) * sourceSize / (2L * size));
  return indexes;
}

// The surface's palette indexes, without the text cells or the fine lines when asked.
std::array<std::array<std::uint8_t, W>, H> SourcePixels(const Console& console, TextInImage text, FineDetail fine) {
  std::array<std::array<std::uint8_t, W>, H> pixels{};
  const GraphicsSurface& surface = console.Graphics();
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x)
      pixels[y][x] = static_cast<std::uint8_t>(fine == FineDetail::Drop ? surface.PlainPixelAt(x, y) : surface.PixelAt(x, y));
  if (text == TextInImage::Keep) return pixels;
  for (int r = 1; r <= Console::Rows; ++r)
    for (int c = 1; c <= Console::Cols; ++c) {
      // The cell decides, not the pixels: a drawing that shares a cell with text is blanked too.
      if (!CarriesText(console.At(r, c))) continue;
      for (int y = (r - 1) * 8; y < r * 8 && y < H; ++y)
        for (int x = (c - 1) * 8; x < c * 8; ++x) pixels[y][x] = 0;
    }
  return pixels;
}

}  // namespace

std::vector<std::uint8_t> ScaledSurface(const Console& console, int width, int height, TextInImage text,
                                        FineDetail fine) {
  if (width <= 0 || height <= 0) return {};
  const auto pixels = SourcePixels(console, text, fine);
  const std::vector<int> xs = NearestIndexes(width, W), ys = NearestIndexes(height, H);
  std::vector<std::uint8_t> scaled;
  scaled.reserve(static_cast<std::size_t>(width) * height);
  for (int y : ys)
    for (int x : xs) scaled.push_back(pixels[y][x]);
  return scaled;
}

std::vector<std::uint8_t> SurfaceRgba(const Console& console, int width, int height, TextInImage text) {
  std::array<std::array<std::uint8_t, 4>, 16> colours{};
  for (int c = 0; c < 16; ++c) {
    // Red is in bits 16 to 23, green in 8 to 15, blue in 0 to 7: 0xAA5500 gives 170, 85, 0.
    const std::uint32_t rgb = PackedConsoleRgb(c);
    colours[c] = {static_cast<std::uint8_t>(rgb >> 16), static_cast<std::uint8_t>(rgb >> 8),
                  static_cast<std::uint8_t>(rgb), 255};
  }
  const std::vector<std::uint8_t> scaled = ScaledSurface(console, width, height, text);
  std::vector<std::uint8_t> rgba(scaled.size() * 4);
  std::uint8_t* out = rgba.data();
  // Each colour number must be below 16, the size of the table. `out` moves on four bytes a pixel
  // and ends at the end of `rgba`.
  for (std::uint8_t colour : scaled) out = std::copy(colours[colour].begin(), colours[colour].end(), out);
  return rgba;
}

}  // namespace tolvar
