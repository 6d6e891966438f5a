#include "platform/graphics_geometry.h"

#include <algorithm>
#include <cmath>

#include "platform/console.h"
#include "platform/graphics_surface.h"

namespace tolvar {
namespace {

constexpr double Aspect = 4.0 / 3.0;  // width over height of the monitor the surface was made for
constexpr int SixelBand = 6;
// xterm shows no sixel image larger than this (its default maxGraphicSize); other terminals take it.
constexpr double SixelLargest = 1000;
constexpr int SmallestWidth = GraphicsSurface::Width / 2;
constexpr int SmallestHeight = GraphicsSurface::Height / 2;

int Nearest(double value) { return static_cast<int>(std::lround(value)); }

}  // namespace

std::optional<PixelImage> PixelImageGeometry(const TerminalWindow& window, GraphicsProtocol protocol) {
  if (window.cellWidth <= 0 || window.cellHeight <= 0) return std::nullopt;
  if (window.cols < Console::Cols || window.rows < Console::Rows) return std::nullopt;
  const int usableRows = window.rows - 1;
  const bool sixel = protocol == GraphicsProtocol::Sixel;
  const double availableWidth = std::min(double(window.cols) * window.cellWidth, sixel ? SixelLargest : 1e9);
  const double availableHeight = std::min(double(usableRows) * window.cellHeight, sixel ? SixelLargest : 1e9);
  const double width = std::max(std::min(availableWidth, availableHeight * Aspect),
                                std::min(availableWidth, double(GraphicsSurface::Width)));

  PixelImage image;
  // Whole cells, never past what is available.
  const int maxCols = std::max(1, static_cast<int>(availableWidth / window.cellWidth));
  const int maxRows = std::max(1, static_cast<int>(availableHeight / window.cellHeight));
  image.cols = std::clamp(Nearest(width / window.cellWidth), 1, maxCols);
  image.width = image.cols * window.cellWidth;
  image.rows = std::clamp(Nearest(image.width / Aspect / window.cellHeight), 1, maxRows);
  image.height = image.rows * window.cellHeight;
  if (sixel) image.height -= image.height % SixelBand;
  if (image.width < SmallestWidth || image.height < SmallestHeight) return std::nullopt;
  return image;
}

TerminalSpot TextCellInImage(const PixelImage& image, const TerminalWindow& window, int row, int col) {
  if (window.cellWidth <= 0 || window.cellHeight <= 0) return {};
  // The centre of the text cell: its pixels seldom start on a cell boundary.
  const long x = (2L * col - 1) * image.width / (2 * Console::Cols);
  const long y = (2L * row - 1) * image.height / (2 * Console::Rows);
  return {static_cast<int>(std::min<long>(y / window.cellHeight, window.rows - 1)),
          static_cast<int>(std::min<long>(x / window.cellWidth, window.cols - 1))};
}

}  // namespace tolvar
