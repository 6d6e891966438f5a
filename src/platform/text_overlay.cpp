/*
 * Lays console text over a terminal window of another size. The constructor cuts each console row
 * into runs and records their placed cells; Spot later searches those runs, so a position inside a
 * text follows it to where it was moved.
 */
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
  auto carries = [&](int c) { return CarriesText(console.At(row, c)); };
  for (int c = 1; c <= Console::Cols;) {
    int end = c + 1;  // one past the text
    while (end <= Console::Cols && console.ContinuesText(row, end)) ++end;
    // Trimming a text of blanks alone leaves first past last, and no run is made.
    int first = c, last = end - 1;
    while (first <= last && !carries(first)) ++first;
    while (last >= first && !carries(last)) --last;
    // Must come before the skip below, or a blank text would be scanned forever.
    c = end;
    if (first > last) continue;
    Run run{row, first, last - first + 1, Scaled(row, first)};
    // Slides a run back from the right edge; one longer than the window gets a negative start, and
    // the check below drops the cells outside.
    run.start.col = std::min(run.start.col, cols_ - run.length);
    for (int i = 0; i < run.length; ++i) {
      const int col = run.start.col + i;
      if (col >= 0 && col < cols_) cells_.push_back({{run.start.row, col}, console.At(row, first + i)});
    }
    runs_.push_back(run);
  }
}

TerminalSpot TextOverlay::Spot(int row, int col) const {
  for (const Run& run : runs_)
    if (run.row == row && col >= run.first && col <= run.first + run.length)
      return {run.start.row, std::clamp(run.start.col + col - run.first, 0, cols_ - 1)};
  return Scaled(row, col);
}

}  // namespace tolvar
