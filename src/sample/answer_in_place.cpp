#include "sample/answer_in_place.h"

#include <algorithm>
#include <optional>

#include "platform/typed_answer.h"

namespace tolvar {

namespace {

template <typename Parse>
auto AskAt(Session& s, int row, int col, Parse parse) {
  Console& console = s.console;
  bool redoShown = false;
  for (;;) {
    console.Locate(row, col);
    console.Print("? ");
    const int answerCol = console.CursorCol();
    std::string line = ReadAnswerLine(console, s.keyboard, s.speaker);
    auto answer = parse(line);
    if (answer) {
      if (redoShown) {
        const int endRow = console.CursorRow();
        const int endCol = console.CursorCol();
        ClearRedoRow(s);
        console.Locate(endRow, endCol);
      }
      return *answer;
    }
    const int room = std::max(Console::Cols - answerCol + 1, 0);
    console.Locate(row, answerCol);
    console.Print(std::string(std::min(line.size(), static_cast<std::size_t>(room)), ' '));
    console.Locate(RedoRow, 1);
    console.Print("?Redo from start");
    redoShown = true;
  }
}

}  // namespace

double AskNumberAt(Session& s, int row, int col) {
  return AskAt(s, row, col, [](std::string_view line) -> std::optional<double> {
    std::optional<std::vector<double>> numbers = ParseNumberAnswer(line, 1);
    if (!numbers) return std::nullopt;
    return numbers->front();
  });
}

std::string AskTextAt(Session& s, int row, int col) {
  return AskAt(s, row, col, [](std::string_view line) { return ParseTextAnswer(line); });
}

void ClearRedoRow(Session& s) {
  s.console.Locate(RedoRow, 1);
  s.console.Print(std::string(Console::Cols, ' '));
}

}  // namespace tolvar
