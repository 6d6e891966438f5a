/*
 * Paints the parameters screen at fixed positions, taking the values from the session's parameter
 * table. The frame has to be drawn first because it clears the screen; the rows go on top of it,
 * and the highlight bar on top of a row. DrawParameterRows also stores the trimmed values back,
 * while the other functions only read the session. After a long value has been printed whole,
 * RepairParameterOverflow restores what it ran over by calling the same drawing functions again.
 */
#include "parameters/parameters_layout.h"

#include <string>

#include "data/number_format.h"
#include "data/parameter_texts.h"
#include "data/session_state.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "platform/console.h"

namespace tolvar {

namespace {

constexpr int BarColumn = ParameterValueColumn - 1;
// One cell on each side of the value, so the bar covers columns 58 to 79.
constexpr int BarCells = ParameterValueWidth + 2;
// The first cell after the two characters of F2, which starts at column 26.
constexpr int ElementsColumn = 28;
constexpr int ElementsBlanks = 21;
// F3 starts at column 51; the elements text stops before it.
constexpr int ElementsEnd = 50;

constexpr std::string_view Heading = "   Set TOLVAR98 program Parameters   ";
constexpr std::string_view LineCountText = " Number of Sample Remaining Lines :";

// One function key of the key bar: the key at a column and its text right after it.
struct KeyLabel {
  int col;
  std::string_view key;
  std::string_view text;
};

// F2 has no text here because DrawParameterKeyBar prints the sample's elements in that place.
constexpr KeyLabel TopKeys[] = {
    {1, "F1", "restor origenal value"},
    {26, "F2", ""},
    {51, "F3", "read defualt param"},
    {73, "F4", "quant1"},
};
constexpr KeyLabel BottomKeys[] = {
    {1, "F5", "read sample parameter"},
    {26, "F6", "save sample parameter"},
    {51, "F7", "read sample data  "},
    {73, "Esc", "quit "},
};

struct Colours {
  int fg;
  int bg;
};

template <std::size_t N>
void DrawKeyRow(Console& console, int row, const KeyLabel (&labels)[N], Colours key, Colours text) {
  for (const KeyLabel& label : labels) {
    PrintAt(console, row, label.col, label.key, key.fg, key.bg);
    PrintAt(console, row, label.col + static_cast<int>(label.key.size()), label.text, text.fg, text.bg);
  }
}

// A text printed from `col` never runs past `lastCol`, so it cannot wrap onto the next row.
std::string_view CutAt(std::string_view text, int col, int lastCol) {
  // Counts both end columns: from 28 to 50 there is room for 23 characters. lastCol must not be
  // less than col - 1, or the cast would turn a negative count into a huge one and nothing would
  // be cut.
  return text.substr(0, static_cast<std::size_t>(lastCol - col + 1));
}

std::string_view ShownValue(const SessionState& st, int item) {
  return CutAt(TrimBlanks(st.parameterTable[static_cast<std::size_t>(item)].value), ParameterValueColumn,
               Console::Cols);
}

}  // namespace

void DrawParametersFrame(Console& console, std::string_view originalElements) {
  // Set before Cls, so that the screen is cleared to this background.
  console.Color(15, 1);
  console.Cls();
  PrintAt(console, 1, 24, Heading, 10, 4);
  BlankParameterMessageRow(console);
  DrawParameterKeyBar(console, originalElements);
}

void DrawParameterKeyBar(Console& console, std::string_view originalElements) {
  // The two rows use these pairs the other way round: keys are black and texts white on row 24,
  // and the reverse on row 25.
  const Colours black{0, 3}, white{15, 4};
  DrawKeyRow(console, 24, TopKeys, black, white);
  PrintAt(console, 24, ElementsColumn, std::string(ElementsBlanks, ' '), white.fg, white.bg);
  PrintAt(console, 24, ElementsColumn, CutAt(originalElements, ElementsColumn, ElementsEnd), white.fg, white.bg);
  DrawKeyRow(console, 25, BottomKeys, white, black);
}

void DrawParameterRow(Console& console, const SessionState& st, int item) {
  const int row = item + ParameterRowOffset;
  PrintAt(console, row, 1, st.parameterTable[static_cast<std::size_t>(item)].label, 7, ParameterPaper);
  // Blanked before the value is printed, so a shorter value leaves nothing of the old one or of
  // the bar in these cells.
  PrintAt(console, row, BarColumn, std::string(BarCells, ' '), ParameterTextColour, ParameterPaper);
  PrintAt(console, row, ParameterValueColumn, ShownValue(st, item), ParameterTextColour, ParameterPaper);
}

void DrawParameterRows(Console& console, SessionState& st) {
  for (int item = 1; item <= ParameterItems; ++item) {
    std::string& value = st.parameterTable[static_cast<std::size_t>(item)].value;
    value = std::string(TrimBlanks(value));
    DrawParameterRow(console, st, item);
  }
  const std::string count = NumberItem(st.slots[SampleSlot].count);
  // Item 1 stands on row 3, which leaves row 2 free for the count.
  PrintAt(console, 2, 23, std::string(LineCountText) + count, 1, 3);
}

void RepairParameterOverflow(Console& console, const SessionState& st, int item, std::size_t shownLength, int barItem,
                             std::string_view originalElements) {
  const auto room = static_cast<std::size_t>(Console::Cols - ParameterValueColumn + 1);
  if (shownLength <= room) return;
  // Rounds up to whole rows: with 80 columns the room is 22, so 23 characters spill onto 1 row and
  // 103 onto 2.
  const int rowsBelow = static_cast<int>((shownLength - room + Console::Cols - 1) / Console::Cols);
  const int lastRow = item + ParameterRowOffset + rowsBelow;
  // Starts below the item, whose own row is left as it is, and stops at the last spilled row or
  // the last item.
  for (int next = item + 1; next <= ParameterItems && next + ParameterRowOffset <= lastRow; ++next) {
    DrawParameterRow(console, st, next);
    // DrawParameterRow has just painted over the bar, so it is put back if it belongs on this row.
    if (next == barItem) HighlightParameterItem(console, st, next);
  }
  // A spill ending on row 23 reaches only the message row, and blanking it also removes any
  // message there; a longer one has reached the key bar as well.
  if (lastRow >= ParameterMessageRow) BlankParameterMessageRow(console);
  if (lastRow > ParameterMessageRow) DrawParameterKeyBar(console, originalElements);
}

// Nothing here remembers which item has the bar, so the caller must take it off the old row with
// UnhighlightParameterItem.
void HighlightParameterItem(Console& console, const SessionState& st, int item) {
  const int row = item + ParameterRowOffset;
  PrintAt(console, row, BarColumn, std::string(BarCells, ' '), ParameterBarColour, ParameterBarColour);
  PrintAt(console, row, ParameterValueColumn, ShownValue(st, item), ParameterTextColour, ParameterBarColour);
}

// Repaints only the bar's cells and the value; the label is not touched, as the bar never covers
// it.
void UnhighlightParameterItem(Console& console, const SessionState& st, int item) {
  const int row = item + ParameterRowOffset;
  PrintAt(console, row, BarColumn, std::string(BarCells, ' '), ParameterPaper, ParameterPaper);
  PrintAt(console, row, ParameterValueColumn, ShownValue(st, item), ParameterTextColour, ParameterPaper);
}

void BlankParameterMessageRow(Console& console) {
  PrintAt(console, ParameterMessageRow, 1, std::string(Console::Cols, ' '), 15, 0);
}

}  // namespace tolvar
