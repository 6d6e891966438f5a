// The highlight bar of the list screens, moved between the rows of an item table by the arrows.
#pragma once

#include "data/item_table.h"
#include "platform/key.h"

namespace tolvar {

class Console;
struct Session;

// The bar's screen row and the item it stands on (items numbered from 1).
struct ListBarPosition {
  int row = 0;
  int index = 0;
};

// Acts on `key`: Up, Down (and Tab, Enter), End and Home move the bar; other keys do nothing.
// Item i sits on row i + firstRowOffset; its text is the value of items[i], shown at `col` in
// textColour up to column 80 at most. The bar covers columns col - 1 to col + width. Up, Down and End leave the bar
// without its text (the caller edits the item there); Home shows item 1 on the bar and clears
// the key.
void MoveListBar(Console& console, ListBarPosition& pos, int firstRowOffset, int itemCount, int col, int width,
                 Key& key, int paper, int barColour, int textColour, const ItemTable& items);
// The same on the session's console (frame/session_overloads.cpp).
void MoveListBar(Session& s, ListBarPosition& pos, int firstRowOffset, int itemCount, int col, int width, Key& key,
                 int paper, int barColour, int textColour, const ItemTable& items);

}  // namespace tolvar
