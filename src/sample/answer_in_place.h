// Answers typed at a fixed place of a screen laid out in rows: a refused answer is asked again
// at the same place instead of moving the screen down.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "data/typed_answer.h"

namespace tolvar {

struct Session;

// The row that shows "?Redo from start" for an answer asked again in place.
inline constexpr int RedoRow = 24;

// Writes the prompt at (row, col) in the current colour in its form (Question forms add "? ")
// and reads one number after it (a blank answer is 0). An answer that is not one number, or
// that `accept` refuses, shows "?Redo from start" on RedoRow, is erased and asked again at the
// same place; the message goes once an answer is taken. Question-on-same-line leaves the cursor
// after the answer, the other forms end the line.
double AskNumberAt(Session& s, int row, int col, std::string_view prompt, PromptForm form,
                   const std::function<bool(double)>& accept = {});

// The same for one text: unquoted it ends at a comma and loses its outer blanks.
std::string AskTextAt(Session& s, int row, int col, std::string_view prompt, PromptForm form);

}  // namespace tolvar
