/*
 * Borrows row 23 for a one-key question, saving the cursor position before the first print and
 * restoring it after the last.
 */
#include "frame/message_row_question.h"

#include <string>

#include "frame/session.h"

namespace tolvar {

namespace {

constexpr int MessageRow = 23;

void BlankMessageRow(Console& console) { PrintAt(console, MessageRow, 1, std::string(Console::Cols, ' '), 15, 0); }

}  // namespace

Key AskOnMessageRow(Session& s, std::string_view question, int column) {
  const int row = s.console.CursorRow();
  const int col = s.console.CursorCol();
  BlankMessageRow(s.console);
  // From column 14 of 80 at most 66 characters are kept, ending in column 79; column must not
  // exceed Cols.
  PrintAt(s.console, MessageRow, column, std::string(question.substr(0, static_cast<std::size_t>(Console::Cols - column))),
          14, 4);
  const Key key = s.keyboard.Wait();
  BlankMessageRow(s.console);
  s.console.Locate(row, col);
  return key;
}

}  // namespace tolvar
