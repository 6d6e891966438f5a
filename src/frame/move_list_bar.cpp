/*
 * Moves a highlight bar over a list by redrawing just the rows concerned: the row left gets its
 * text back on the paper colour, and the new row is filled with the bar. Up and Down step from the
 * position passed in, so row must equal index + firstRowOffset on entry; End and Home compute it
 * afresh.
 */
#include "frame/move_list_bar.h"

#include <algorithm>
#include <string>
#include <string_view>

#include "platform/console.h"

namespace tolvar {

namespace {

struct ListBar {
  Console& console;
  int col, width, paper, barColour, textColour;
  const ItemTable& items;

  void Fill(int row, int colour) {
    // For col 10 and width 5 this is 7 blanks, columns 9 to 15; a width of 0 or less still gives
    // two.
    PrintAt(console, row, col - 1, std::string(width > 0 ? width + 2 : 2, ' '), colour, colour);
  }
  void Erase(int row) { Fill(row, paper); }
  void PutBar(int row) { Fill(row, barColour); }
  // An index outside the table shows nothing.
  void ShowItem(int row, int index, int background) {
    if (index < 1 || index >= static_cast<int>(items.size())) return;
    // Never beyond the row, whatever length a value read from a file has.
    const auto room = static_cast<std::size_t>(std::max(Console::Cols - col + 1, 0));
    // From column 70 there is room for 11 characters; past column 80 the room is 0.
    PrintAt(console, row, col, std::string_view(items[index].value).substr(0, room), textColour, background);
  }
};

bool MovesDown(Key key) { return key == keys::Down || key == keys::Tab || key == keys::Enter; }

}  // namespace

void MoveListBar(Console& console, ListBarPosition& pos, int firstRowOffset, int itemCount, int col, int width,
                 Key& key, int paper, int barColour, int textColour, const ItemTable& items) {
  ListBar bar{console, col, width, paper, barColour, textColour, items};
  if (key == keys::Up) {
    if (itemCount <= 1) return;
    --pos.row;
    // At item 1 both steps are undone, so the bar stays put and row 2 is merely redrawn. From item
    // 3, item 3 is redrawn and the bar goes to item 2.
    if (--pos.index < 1) {
      pos.index = 1;
      ++pos.row;
    }
    bar.Erase(pos.row + 1);
    bar.ShowItem(pos.row + 1, pos.index + 1, paper);
    bar.PutBar(pos.row);
  } else if (MovesDown(key)) {
    if (itemCount <= 1) return;
    ++pos.row;
    if (++pos.index > itemCount) {
      pos.index = itemCount;
      --pos.row;
    }
    bar.Erase(pos.row - 1);
    bar.ShowItem(pos.row - 1, pos.index - 1, paper);
    bar.PutBar(pos.row);
  } else if (key == keys::End) {
    bar.Erase(pos.row);
    bar.ShowItem(pos.row, pos.index, paper);
    pos.row = itemCount + firstRowOffset;
    pos.index = itemCount;
    bar.PutBar(pos.row);
  } else if (key == keys::Home) {
    bar.Erase(pos.row);
    bar.ShowItem(pos.row, pos.index, paper);
    pos.row = 1 + firstRowOffset;
    pos.index = 1;
    key = Key{};
    bar.PutBar(pos.row);
    bar.ShowItem(pos.row, 1, barColour);
  }
}

}  // namespace tolvar
