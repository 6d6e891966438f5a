/*
 * Moves a selection bar through a list of values and checks the console cells, the position and
 * the key after each call. The position pairs a screen row with an item index, and the row is the
 * index plus the offset. Both the position and the key are passed by reference, so the tests check
 * what the call leaves in them as well as what it draws. A move redraws the row the bar left from
 * the item table and, except after Home, leaves the bar itself blank.
 */
#include "frame/move_list_bar.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/console.h"

namespace tolvar {
namespace {

// The parameters screen's layout: items 1 to 20 on rows 3 to 22, values at column 59.
constexpr int Offset = 2, Count = 20, Col = 59, Width = 20, Paper = 1, BarColour = 4, TextColour = 15;

class MoveListBarTest : public ::testing::Test {
 protected:
  // One entry more than the count, so that items can be indexed from 1; entry 0 is not used.
  MoveListBarTest() : items(Count + 1) {
    for (int i = 1; i <= Count; ++i) items[i] = {"label " + std::to_string(i), "v" + std::to_string(i)};
  }

  // Every cell of the bar's span on a row has these colours.
  void ExpectSpan(int row, int fg, int bg) {
    // The span is one column wider than the value field on each side: columns 58 to 79 for a field
    // at 59 of width 20.
    for (int col = Col - 1; col <= Col + Width; ++col) {
      // A failed ASSERT leaves this helper at the first wrong cell, so a bad row gives one message
      // and not one per column.
      ASSERT_EQ(console.At(row, col).fg, fg) << "row " << row << " col " << col;
      ASSERT_EQ(console.At(row, col).bg, bg) << "row " << row << " col " << col;
    }
  }
  std::string Text(int row, int col, int length) const { return console.RowText(row).substr(col - 1, length); }
  std::string Span(int row) { return Text(row, Col - 1, Width + 2); }
  static std::string Shown(const std::string& value) {
    // One blank, the value and padding make Width + 2 characters: "v10" gives 1 + 3 + 18 = 22. The
    // value may have at most Width + 1 characters, because the subtraction is unsigned.
    return " " + value + std::string(Width + 1 - value.size(), ' ');
  }

  Console console;
  ItemTable items;
};

struct MoveCase {
  const char* name;
  Key key;
  ListBarPosition from;
  ListBarPosition to;
  int leftRow;    // the row the bar left, now showing its item
  int leftIndex;  // the item shown there
};

TEST_F(MoveListBarTest, MovesTheBarAndShowsTheItemItLeft) {
  // At either end the bar stays put, yet the neighbouring row is still redrawn: Down on item 20
  // shows item 19 on row 21, and Up on item 1 shows item 2 on row 4.
  const MoveCase cases[] = {
      {"down", keys::Down, {3, 1}, {4, 2}, 3, 1},
      {"tab", keys::Tab, {10, 8}, {11, 9}, 10, 8},
      {"enter", keys::Enter, {10, 8}, {11, 9}, 10, 8},
      {"down at the last item", keys::Down, {22, 20}, {22, 20}, 21, 19},
      {"up", keys::Up, {10, 8}, {9, 7}, 10, 8},
      {"up at the first item", keys::Up, {3, 1}, {3, 1}, 4, 2},
      {"end", keys::End, {5, 3}, {22, 20}, 5, 3},
  };
  for (const MoveCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears what the previous case drew, so that the text found on the left row comes from this
    // call.
    console.Cls();
    ListBarPosition pos = c.from;
    Key key = c.key;
    MoveListBar(console, pos, Offset, Count, Col, Width, key, Paper, BarColour, TextColour, items);
    EXPECT_EQ(pos.row, c.to.row);
    EXPECT_EQ(pos.index, c.to.index);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(Span(c.leftRow), Shown(items[c.leftIndex].value));
    EXPECT_EQ(console.At(c.leftRow, Col).fg, TextColour);
    EXPECT_EQ(console.At(c.leftRow, Col).bg, Paper);
    EXPECT_EQ(console.At(c.leftRow, Col + Width).bg, Paper);
    // The bar is left without text for the caller to edit the item on it.
    EXPECT_EQ(Span(c.to.row), std::string(Width + 2, ' '));
    ExpectSpan(c.to.row, BarColour, BarColour);
    EXPECT_EQ(console.Foreground(), 15);
    EXPECT_EQ(console.Background(), 0);
  }
}

TEST_F(MoveListBarTest, HomeGoesToItemOneShowsItOnTheBarAndClearsTheKey) {
  ListBarPosition pos{12, 10};
  Key key = keys::Home;
  MoveListBar(console, pos, Offset, Count, Col, Width, key, Paper, BarColour, TextColour, items);
  EXPECT_EQ(pos.row, 3);
  EXPECT_EQ(pos.index, 1);
  // Home is the one key here that is used up; Down, Up, Tab, Enter and End come back unchanged.
  EXPECT_EQ(key, Key{});
  EXPECT_EQ(Span(12), Shown("v10"));
  EXPECT_EQ(console.At(12, Col).bg, Paper);
  EXPECT_EQ(Span(3), Shown("v1"));
  EXPECT_EQ(console.At(3, Col - 1).bg, BarColour);
  EXPECT_EQ(console.At(3, Col).fg, TextColour);
  EXPECT_EQ(console.At(3, Col).bg, BarColour);
  EXPECT_EQ(console.At(3, Col + Width).bg, BarColour);
}

TEST_F(MoveListBarTest, OtherKeysAndSingleItemListsChangeNothing) {
  struct StillCase {
    Key key;
    int count;
  };
  const StillCase cases[] = {
      {keys::F(2), Count}, {Key::Char('x'), Count}, {keys::PageDown, Count}, {Key{}, Count},
      {keys::Up, 1},       {keys::Down, 1},         {keys::Enter, 0},
  };
  for (const StillCase& c : cases) {
    SCOPED_TRACE(c.key.code);
    // An unchanged version stands for no drawing at all, which also covers cells outside the bar.
    std::uint64_t version = console.Version();
    ListBarPosition pos{3, 1};
    Key key = c.key;
    MoveListBar(console, pos, Offset, c.count, Col, Width, key, Paper, BarColour, TextColour, items);
    EXPECT_EQ(pos.row, 3);
    EXPECT_EQ(pos.index, 1);
    EXPECT_EQ(key, c.key);
    EXPECT_EQ(console.Version(), version);
  }
}

TEST_F(MoveListBarTest, AShortTableShowsNothingForMissingItems) {
  // Valid indexes are 0 to 2, so item 3, where the bar starts, is already past the end.
  ItemTable few(3);
  few[1].value = "a";
  few[2].value = "b";
  // The count claims more items than the table holds: the missing one is shown as nothing.
  ListBarPosition pos{5, 3};
  Key key = keys::Up;
  MoveListBar(console, pos, Offset, 5, Col, Width, key, Paper, BarColour, TextColour, few);
  EXPECT_EQ(pos.index, 2);
  EXPECT_EQ(Span(5), std::string(Width + 2, ' '));
}

TEST_F(MoveListBarTest, AValueLongerThanItsRowStopsAtColumn80) {
  items[4].value = std::string(300, '7');  // as a damaged parameter file may give it
  ListBarPosition pos{5, 3};
  Key key = keys::Down;
  MoveListBar(console, pos, Offset, Count, Col, Width, key, Paper, BarColour, TextColour, items);
  // The first Down puts the bar on item 4 without showing its text; only this second one leaves
  // row 6 and draws the long value there.
  key = keys::Down;
  MoveListBar(console, pos, Offset, Count, Col, Width, key, Paper, BarColour, TextColour, items);
  EXPECT_EQ(Text(6, Col, 80 - Col + 1), std::string(80 - Col + 1, '7'));
  // Row 7 must stay blank up to the bar, which shows that the value did not run on to the next
  // row.
  EXPECT_EQ(console.RowText(7).substr(0, Col - 2), std::string(Col - 2, ' '));
}

}  // namespace
}  // namespace tolvar
