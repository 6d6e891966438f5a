/*
 * Decides whether a file may be replaced, taking Y or y as consent and anything else as refusal.
 */
#include "frame/replace_question.h"

#include "frame/message_row_question.h"
#include "frame/user_inputs.h"

namespace tolvar {

namespace {

constexpr int QuestionColumn = 14;

std::string_view QuestionOf(ReplaceReason reason) {
  return reason == ReplaceReason::Exists ? " File already exists: replace it (Y/N) ? "
                                         : " It is an input file: replace it (Y/N) ? ";
}

}  // namespace

bool ConfirmReplace(Session& s, ReplaceReason reason) {
  const Key key = AskOnMessageRow(s, QuestionOf(reason), QuestionColumn);
  return key.IsChar('Y') || key.IsChar('y');
}

bool MayReplace(Session& s, std::string_view name) {
  // The order matters: the question appears only when the name belongs to a user input.
  return !IsUserInput(s, name) || ConfirmReplace(s, ReplaceReason::UserInput);
}

}  // namespace tolvar
