// The look of the parameters screen: its frame, key bar, table rows and the highlight bar.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvar {

class Console;
struct SessionState;

// Item i of the table stands on row i + ParameterRowOffset; its value at ParameterValueColumn.
inline constexpr int ParameterRowOffset = 2;
inline constexpr int ParameterValueColumn = 59;
inline constexpr int ParameterValueWidth = 20;
inline constexpr int ParameterPaper = 1;
inline constexpr int ParameterBarColour = 4;
inline constexpr int ParameterTextColour = 15;
inline constexpr int ParameterMessageRow = 23;

// Clears the screen to blue, shows the heading, blanks the message row and draws the two key
// rows; F2's text is the sample's major elements as they were read.
void DrawParametersFrame(Console& console, std::string_view originalElements);

// Rows 24 and 25: the function keys and what they do.
void DrawParameterKeyBar(Console& console, std::string_view originalElements);

// One item's label and value row, without the bar.
void DrawParameterRow(Console& console, const SessionState& st, int item);

// Every label and value row from the parameter table, each value text trimmed in the table,
// and the sample's line count on row 2.
void DrawParameterRows(Console& console, SessionState& st);

// Puts the highlight bar on the item's row and shows its value on it.
void HighlightParameterItem(Console& console, const SessionState& st, int item);

// Takes the highlight bar off the item's row and shows its value there as the table does.
void UnhighlightParameterItem(Console& console, const SessionState& st, int item);

// The field editor and the moving bar print a value whole, so one longer than the rest of its
// row runs on into the rows below; those rows (down to the key bar) are drawn again, the bar's
// row with the bar.
void RepairParameterOverflow(Console& console, const SessionState& st, int item, std::size_t shownLength, int barItem,
                             std::string_view originalElements);

// Blanks the message row in white on black.
void BlankParameterMessageRow(Console& console);

}  // namespace tolvar
