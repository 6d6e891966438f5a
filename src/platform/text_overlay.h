// The text cells of a graphics screen spread over a larger terminal window as real characters,
// each text kept in one piece at the place its first character scales to.
#pragma once

#include <vector>

#include "platform/console.h"
#include "platform/graphics_geometry.h"

namespace tolvar {

// A cell shows something of its own when it holds a character other than a blank, or any
// character on a background other than black (a bar, a field).
bool CarriesText(const Cell& cell);

struct PlacedCell {
  TerminalSpot spot;  // 0-based terminal row and column
  Cell cell;
};

class TextOverlay {
 public:
  // The console's rows are runs: each text as it was written (Console::ContinuesText), from its
  // first to its last cell that carries text, blanks inside included, so a label and its figure
  // stay together however far apart their words are. Each run starts at the terminal cell on
  // which its first pixel falls (the area of its first cell that carries text), and its cells
  // follow one by one, never spread out. Texts written apart are placed apart, each where it
  // belongs on the drawing, even when only a blank parts them. In a window of at least 80 x 25
  // the runs never overlap and never leave the window.
  TextOverlay(const Console& console, int cols, int rows);

  const std::vector<PlacedCell>& Cells() const { return cells_; }
  // Where console row `row`, column `col` (1-based) is shown: inside a run or right after it,
  // the matching place of the run; elsewhere the scaled place.
  TerminalSpot Spot(int row, int col) const;

 private:
  struct Run {
    int row;
    int first;
    int length;
    TerminalSpot start;
  };

  TerminalSpot Scaled(int row, int col) const;
  void AddRuns(const Console& console, int row);

  int cols_;
  int rows_;
  std::vector<Run> runs_;
  std::vector<PlacedCell> cells_;
};

}  // namespace tolvar
