#include "platform/text_overlay.h"

#include <algorithm>

namespace tolvar {

bool CarriesText(const Cell& cell) { return (cell.ch != ' ' && cell.ch != 0) || cell.bg != 0; }

TextOverlay::TextOverlay(const Console& console, int cols, int rows)
    : cols_(std::max(cols, 1)), rows_(std::max(rows, 1)) {
  for (int r = 1; r <= Console::Rows; ++r) AddRuns(console, r);
}

TerminalSpot TextOverlay::Scaled(int row, int col) const {
  return {std::clamp((row - 1) * rows_ / Console::Rows, 0, rows_ - 1),
          std::clamp((col - 1) * cols_ / Console::Cols, 0, cols_ - 1)};
}

void TextOverlay::AddRuns(const Console& console, int row) {
  auto carries = [&](int c) { return c <= Console::Cols && CarriesText(console.At(row, c)); };
  for (int c = 1; c <= Console::Cols;) {
    if (!carries(c)) {
      ++c;
      continue;
    }
    int end = c;  // one past the run
    while (carries(end) || (end + 1 <= Console::Cols && carries(end + 1))) ++end;
    Run run{row, c, end - c, Scaled(row, c)};
    run.start.col = std::min(run.start.col, cols_ - run.length);
    for (int i = 0; i < run.length; ++i) {
      const int col = run.start.col + i;
      if (col >= 0 && col < cols_) cells_.push_back({{run.start.row, col}, console.At(row, c + i)});
    }
    runs_.push_back(run);
    c = end;
  }
}

TerminalSpot TextOverlay::Spot(int row, int col) const {
  for (const Run& run : runs_)
    if (run.row == row && col >= run.first && col <= run.first + run.length)
      return {run.start.row, std::clamp(run.start.col + col - run.first, 0, cols_ - 1)};
  return Scaled(row, col);
}

}  // namespace tolvar
