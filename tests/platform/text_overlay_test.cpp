#include "platform/text_overlay.h"

#include <gtest/gtest.h>

#include <memory>
#include <set>
#include <string>
#include <utility>

namespace tolvar {
namespace {

// The text the overlay puts on one terminal row, blanks where it puts nothing.
std::string TerminalRow(const TextOverlay& overlay, int row, int cols) {
  std::string text(static_cast<std::size_t>(cols), '.');
  for (const PlacedCell& placed : overlay.Cells())
    if (placed.spot.row == row) text[placed.spot.col] = static_cast<char>(placed.cell.ch);
  return text;
}

TEST(TextOverlay, ACellCarriesTextWhenItHasACharacterOrAColouredBackground) {
  EXPECT_FALSE(CarriesText(Cell{' ', 15, 0}));
  EXPECT_FALSE(CarriesText(Cell{0, 15, 0}));
  EXPECT_TRUE(CarriesText(Cell{'x', 0, 0}));
  EXPECT_TRUE(CarriesText(Cell{' ', 15, 4}));
}

TEST(TextOverlay, InAnEightyByTwentyFiveWindowEveryCellStaysInPlace) {
  Console console;
  PrintAt(console, 24, 1, " Ins: Insert   Del: Delete", 10, 0);
  PrintAt(console, 21, 7, " 20.00", 6, 0);
  const TextOverlay overlay(console, 80, 25);
  for (const PlacedCell& placed : overlay.Cells()) {
    ASSERT_TRUE(CarriesText(placed.cell) || placed.cell.ch == ' ');
    EXPECT_EQ(console.At(placed.spot.row + 1, placed.spot.col + 1), placed.cell);
  }
  // " Ins: Insert   Del: Delete" from its "I" (one text, blanks inside included) and "20.00".
  EXPECT_EQ(overlay.Cells().size(), 30u);
}

TEST(TextOverlay, EachTextStartsWhereItsFirstPixelFallsAndStaysWhole) {
  Console console;
  PrintAt(console, 24, 70, "  Esc: exit", 10, 0);
  PrintAt(console, 21, 7, " 20.00", 6, 0);
  PrintAt(console, 21, 20, "30.00", 6, 0);
  PrintAt(console, 21, 26, "40.00", 6, 0);       // written apart, a blank after 30.00
  PrintAt(console, 1, 55, " , UL=   0", 5, 0);     // a label and its figure, one text
  PrintAt(console, 1, 65, " , ResL=   2", 14, 0);  // going on where the last one ended
  const TextOverlay overlay(console, 100, 50);
  // Row 24 starts at terminal row 23 x 50 / 25 = 46; column 72 at 71 x 100 / 80 = 88.
  EXPECT_EQ(TerminalRow(overlay, 46, 100).substr(86), "..Esc: exit...");
  const std::string labels = TerminalRow(overlay, 40, 100);
  EXPECT_EQ(labels.substr(8, 5), "20.00");   // column 8 -> 7 x 1.25 = 8.75
  EXPECT_EQ(labels.substr(23, 5), "30.00");  // column 20 -> 23.75
  EXPECT_EQ(labels.substr(31, 5), "40.00");  // column 26 -> 31.25, where its pixels are
  // Column 56 -> 68.75: the figures stay beside their labels, not spread out.
  EXPECT_EQ(TerminalRow(overlay, 0, 100).substr(67, 23), "., UL=   0 , ResL=   2.");
}

TEST(TextOverlay, RunsNeverOverlapNorLeaveTheWindow) {
  Console console;
  for (int r = 1; r <= 25; ++r) {
    std::string row;
    for (int c = 0; c < 80; ++c) row += (c * (r + 3)) % 7 < 3 ? ' ' : static_cast<char>('a' + r);
    PrintAt(console, r, 1, row.substr(0, r == 25 ? 79 : 80), 7, 0);
  }
  // The same rows again with every word written apart.
  auto owned = std::make_unique<Console>();
  Console& words = *owned;
  for (int r = 1; r <= 25; ++r)
    for (int c = 1; c <= (r == 25 ? 79 : 80); ++c)
      if (console.At(r, c).ch != ' ' && (c == 1 || console.At(r, c - 1).ch == ' ')) {
        int end = c;
        while (end <= 80 && console.At(r, end).ch != ' ') ++end;
        PrintAt(words, r, c, console.RowText(r).substr(static_cast<std::size_t>(c - 1), static_cast<std::size_t>(end - c)), 7, 0);
      }
  for (const Console* screen : {&console, &words}) {
    for (auto [cols, rows] : {std::pair{80, 25}, {81, 26}, {99, 31}, {100, 30}, {159, 49}, {250, 70}}) {
      const TextOverlay overlay(*screen, cols, rows);
      std::set<std::pair<int, int>> used;
      for (const PlacedCell& placed : overlay.Cells()) {
        EXPECT_TRUE(placed.spot.row >= 0 && placed.spot.row < rows && placed.spot.col >= 0 && placed.spot.col < cols);
        EXPECT_TRUE(used.insert({placed.spot.row, placed.spot.col}).second)
            << cols << "x" << rows << " at " << placed.spot.row << "," << placed.spot.col;
      }
    }
  }
}

TEST(TextOverlay, TheCursorFollowsTheTextItStandsIn) {
  Console console;
  PrintAt(console, 1, 1, "Zoom From", 9, 0);
  const TextOverlay overlay(console, 160, 50);
  EXPECT_EQ(overlay.Spot(1, 5), (TerminalSpot{0, 4}));    // inside the run
  EXPECT_EQ(overlay.Spot(1, 10), (TerminalSpot{0, 9}));   // right after it, where typing goes on
  EXPECT_EQ(overlay.Spot(1, 41), (TerminalSpot{0, 80}));  // elsewhere: scaled
  EXPECT_EQ(overlay.Spot(25, 80), (TerminalSpot{48, 158}));
}

}  // namespace
}  // namespace tolvar
