#include "frame/replace_question.h"

#include <string>

#include "frame/session.h"
#include "frame/user_inputs.h"

namespace tolvar {

namespace {

constexpr int MessageRow = 23;
constexpr int QuestionColumn = 14;

std::string_view QuestionOf(ReplaceReason reason) {
  return reason == ReplaceReason::Exists ? " File already exists: replace it (Y/N) ? "
                                         : " It is an input file: replace it (Y/N) ? ";
}

void BlankMessageRow(Console& console) { PrintAt(console, MessageRow, 1, std::string(Console::Cols, ' '), 15, 0); }

}  // namespace

bool ConfirmReplace(Session& s, ReplaceReason reason) {
  const int row = s.console.CursorRow();
  const int col = s.console.CursorCol();
  BlankMessageRow(s.console);
  PrintAt(s.console, MessageRow, QuestionColumn, QuestionOf(reason), 14, 4);
  const Key key = s.keyboard.Wait();
  BlankMessageRow(s.console);
  s.console.Locate(row, col);
  return key.IsChar('Y') || key.IsChar('y');
}

bool MayReplace(Session& s, std::string_view name) {
  return !IsUserInput(s, name) || ConfirmReplace(s, ReplaceReason::UserInput);
}

}  // namespace tolvar
