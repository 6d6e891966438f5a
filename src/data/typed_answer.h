// Typed answers: a prompt, a line typed at the cursor, and "Redo from start" for bad answers.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/console.h"
#include "platform/keyboard.h"
#include "platform/speaker.h"

namespace tolvar {

// Plain: the answer follows the text. Question: the text is followed by "? ". QuestionSameLine:
// as Question, but the cursor stays on the answer's row after Enter.
enum class PromptForm { Plain, Question, QuestionSameLine };

// The longest answer line, whatever room the row leaves.
inline constexpr int MaxAnswerLength = 255;

// Reads a line typed at the cursor, echoed in the current colour, until Enter. The answer stays
// on the row it starts on (up to column 80); Backspace removes the last character, Esc clears
// the line, and any other key that cannot be typed rings the bell. The cursor is left just
// after the answer.
std::string ReadAnswerLine(Console& console, Keyboard& keyboard, Speaker& speaker);

// Asks for up to `count` numbers separated by commas. An empty item, and an item not typed,
// is 0. An item that is not a number, or more items than `count`, prints "?Redo from start"
// and asks again.
std::vector<double> AskNumbers(Console& console, Keyboard& keyboard, Speaker& speaker, std::string_view prompt,
                               PromptForm form, int count);

// Asks for one text. An unquoted answer ends at the first comma and loses its outer blanks; a
// quoted one keeps everything between the quotes. A second item, or text after the closing
// quote, prints "?Redo from start" and asks again.
std::string AskText(Console& console, Keyboard& keyboard, Speaker& speaker, std::string_view prompt,
                    PromptForm form);

// The answer rules of AskNumbers and AskText for a line read by the caller (screens that ask
// in place): the `count` numbers or the one text of the line, or nothing when it must be asked
// again.
std::optional<std::vector<double>> ParseNumberAnswer(std::string_view line, int count);
std::optional<std::string> ParseTextAnswer(std::string_view line);

}  // namespace tolvar
