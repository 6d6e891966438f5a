/*
 * Asks for a number or a text at a fixed screen place and repeats the question there until the
 * answer parses. Both public functions only supply a parser; the shared loop does the prompting,
 * erasing and redo message.
 */
#include "sample/answer_in_place.h"

#include "frame/session.h"

#include <algorithm>
#include <optional>

namespace tolvar {

namespace {

constexpr std::string_view RedoMessage = "?Redo from start";

// Writes on the redo row in 15 on 0 and puts the cursor and colour back.
void WriteRedoRow(Console& console, std::string_view text) {
  const int row = console.CursorRow(), col = console.CursorCol();
  const int fg = console.Foreground(), bg = console.Background();
  std::string line(text);
  // Fills or cuts the text to exactly one row, so a shorter message leaves nothing of the previous
  // one.
  line.resize(Console::Cols, ' ');
  PrintAt(console, RedoRow, 1, line, 15, 0);
  console.Color(fg, bg);
  console.Locate(row, col);
}

// `parse` returns an optional: an empty one means ask again, a filled one ends the loop with its
// value.
template <typename Parse>
auto AskAt(Session& s, int row, int col, std::string_view prompt, PromptForm form, Parse parse) {
  Console& console = s.console;
  std::string text(prompt);
  if (form != PromptForm::Plain) text += "? ";
  bool redoShown = false;
  for (;;) {
    console.Locate(row, col);
    console.Print(text);
    const int answerCol = console.CursorCol();
    const std::string line = ReadAnswerLine(console, s.keyboard, s.speaker);
    auto answer = parse(line);
    if (answer) {
      if (redoShown) WriteRedoRow(console, "");
      if (form != PromptForm::QuestionSameLine) console.NewLine();
      return *answer;
    }
    // Limits the erasing blanks to the cells left in the row, so they cannot run onto the next; an
    // answer starting in the last column has room 1.
    const std::size_t room = static_cast<std::size_t>(std::max(Console::Cols - answerCol + 1, 0));
    console.Locate(row, answerCol);
    console.Print(std::string(std::min(line.size(), room), ' '));
    WriteRedoRow(console, RedoMessage);
    redoShown = true;
  }
}

}  // namespace

double AskNumberAt(Session& s, int row, int col, std::string_view prompt, PromptForm form,
                   const std::function<bool(double)>& accept) {
  return AskAt(s, row, col, prompt, form, [&](std::string_view line) -> std::optional<double> {
    std::optional<std::vector<double>> numbers = ParseNumberAnswer(line, 1);
    // `accept` is tested first because calling an empty std::function throws.
    if (!numbers || (accept && !accept(numbers->front()))) return std::nullopt;
    return numbers->front();
  });
}

std::string AskTextAt(Session& s, int row, int col, std::string_view prompt, PromptForm form) {
  return AskAt(s, row, col, prompt, form, [](std::string_view line) { return ParseTextAnswer(line); });
}

}  // namespace tolvar
