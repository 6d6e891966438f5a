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

TEST(Console, PrintAtReturnsToWhiteOnBlack) {
  Console console;
  PrintAt(console, 9, 15, "menu", 15, 3);
  EXPECT_EQ(console.At(9, 15).bg, 3);
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
}

}  // namespace
}  // namespace tolvar
