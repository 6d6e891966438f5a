// Answers typed at a fixed place of a screen laid out in rows: a refused answer is asked again
// at the same place instead of moving the screen down.
#pragma once

#include <string>

#include "frame/session.h"

namespace tolvar {

// The row that shows "?Redo from start" for an answer asked again in place.
inline constexpr int RedoRow = 24;

// A question-on-same-line prompt with no text at (row, col): "? " and one number (a blank
// answer is 0). An answer that is not one number shows "?Redo from start" on RedoRow, is erased
// and asked again; the message goes once a number is given. The cursor is left after the answer.
double AskNumberAt(Session& s, int row, int col);

// The same for one text: unquoted it ends at a comma and loses its outer blanks.
std::string AskTextAt(Session& s, int row, int col);

// Erases the "?Redo from start" row.
void ClearRedoRow(Session& s);

}  // namespace tolvar
