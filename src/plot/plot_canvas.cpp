#include "plot/plot_canvas.h"

#include <algorithm>
#include <cmath>

namespace tolvar {
namespace {

constexpr int TopRow = GraphicsSurface::Height - 1;

// Far-off points keep their direction; the surface clips what lies outside it.
float Held(float v) { return std::clamp(v, -1e9f, 1e9f); }

int NearestPixel(float v) { return static_cast<int>(std::nearbyint(Held(v))); }

}  // namespace

void PlotLine(PlotCanvas& canvas, float x1, float y1, float x2, float y2, int colour, std::uint16_t pattern,
              GraphicsSurface::Detail detail) {
  if (std::isnan(x1) || std::isnan(y1) || std::isnan(x2) || std::isnan(y2)) return;
  x1 = Held(x1), y1 = Held(y1), x2 = Held(x2), y2 = Held(y2);
  if (canvas.picture) canvas.picture->strokes.push_back({x1, y1, x2, y2, colour, pattern});
  // The row is rounded as a row, so a half lands on the even row counted from the top.
  const int row1 = NearestPixel(static_cast<float>(TopRow) - y1);
  const int row2 = NearestPixel(static_cast<float>(TopRow) - y2);
  canvas.console.Graphics().Line(NearestPixel(x1), TopRow - row1, NearestPixel(x2), TopRow - row2, colour, pattern,
                                 detail);
}

void PlotText(PlotCanvas& canvas, int row, int col, std::string_view text, int colour) {
  if (row < 1 || row > Console::Rows || text.empty()) return;
  if (col < 1) {
    const std::size_t cut = static_cast<std::size_t>(1 - static_cast<long>(col));
    if (cut >= text.size()) return;
    text.remove_prefix(cut);
    col = 1;
  }
  if (col > Console::Cols) return;
  text = text.substr(0, static_cast<std::size_t>(Console::Cols - col + 1));
  if (canvas.picture) canvas.picture->labels.push_back({row, col, std::string(text), colour});
  PrintAt(canvas.console, row, col, text, colour, 0);
}

}  // namespace tolvar
