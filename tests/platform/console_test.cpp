#include "platform/console.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(Console, PrintWrapsAndScrollsInsideTheTextWindow) {
  Console console;
  console.Locate(24, 79);
  console.Color(14, 4);
  console.Print("ab");
  // Column 80 was filled; the cursor waits there until the next character wraps.
  EXPECT_EQ(console.CursorRow(), 24);
  console.Print("c");
  // Row 24 is the bottom of the text window: the window scrolled, row 25 did not move.
  EXPECT_EQ(console.RowText(23).substr(78), "ab");
  EXPECT_EQ(console.At(24, 1).ch, 'c');
  EXPECT_EQ(console.At(24, 1).fg, 14);
  EXPECT_EQ(console.At(24, 1).bg, 4);
}

TEST(Console, EightyCharactersThenLineEndMoveOneRow) {
  Console console;
  console.Locate(23, 1);
  console.PrintLine(std::string(80, ' '));
  EXPECT_EQ(console.CursorRow(), 24);
  EXPECT_EQ(console.CursorCol(), 1);
}

// What one print writes, and a print that goes on where the last one ended, is one text; a print
// elsewhere starts another, even one blank further on.
TEST(Console, CellsKnowWhetherTheyContinueTheTextToTheirLeft) {
  Console console;
  PrintAt(console, 3, 10, "UL= ", 5, 0);
  console.Color(14, 0);
  console.Print("12");           // the figure in its own colour
  PrintAt(console, 3, 16, "x", 7, 0);  // right after it, though placed anew
  PrintAt(console, 3, 18, "y", 7, 0);  // one blank further on
  EXPECT_FALSE(console.ContinuesText(3, 10));
  for (int col = 11; col <= 16; ++col) EXPECT_TRUE(console.ContinuesText(3, col)) << col;
  EXPECT_FALSE(console.ContinuesText(3, 18));
  EXPECT_FALSE(console.ContinuesText(4, 1));
  // Scrolling moves the marks with their rows; clearing forgets them.
  console.Locate(24, 1);
  console.Print("ab");
  console.NewLine();
  EXPECT_TRUE(console.ContinuesText(23, 2));
  EXPECT_TRUE(console.ContinuesText(2, 11));
  console.Cls();
  EXPECT_FALSE(console.ContinuesText(2, 11));
}

TEST(Console, PrintAtReturnsToWhiteOnBlack) {
  Console console;
  PrintAt(console, 9, 15, "menu", 15, 3);
  EXPECT_EQ(console.At(9, 15).bg, 3);
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
}

}  // namespace
}  // namespace tolvar
