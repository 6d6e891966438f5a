#include "data/typed_answer.h"

#include <algorithm>
#include <optional>

#include "data/number_format.h"

namespace tolvar {

namespace {

constexpr std::string_view RedoMessage = "?Redo from start";

bool IsTypable(const Key& key) { return !key.extended && key.code >= 32 && key.code <= 254 && key.code != 127; }

// Shows the cursor while a line is typed and puts back what the screen had before.
class CursorShown {
 public:
  explicit CursorShown(Console& console) : console_(console), wasVisible_(console.CursorVisible()) {
    console.SetCursorVisible(true);
  }
  ~CursorShown() { console_.SetCursorVisible(wasVisible_); }
  CursorShown(const CursorShown&) = delete;
  CursorShown& operator=(const CursorShown&) = delete;

 private:
  Console& console_;
  bool wasVisible_;
};

// The answer's row and first column; character i of the answer stands at column + i.
struct AnswerPlace {
  int row;
  int col;
  int ColumnAfter(std::size_t length) const {
    return std::min(col + static_cast<int>(length), Console::Cols);
  }
};

void EraseFrom(Console& console, const AnswerPlace& place, std::size_t from, std::size_t to) {
  console.Locate(place.row, place.col + static_cast<int>(from));
  console.Print(std::string(to - from, ' '));
}

// Writes the prompt and leaves the cursor where the answer begins.
void WritePrompt(Console& console, std::string_view prompt, PromptForm form) {
  std::string text(prompt);
  if (form != PromptForm::Plain) text += "? ";
  int startCol = console.CursorCol();
  console.Print(text);
  // A prompt that filled column 80 leaves the answer to the next row.
  if (!text.empty() && (startCol - 1 + static_cast<int>(text.size())) % Console::Cols == 0) console.NewLine();
}

// After Enter: the next row, or just after the answer on the same row.
void EndAnswer(Console& console, PromptForm form) {
  if (form != PromptForm::QuestionSameLine) console.NewLine();
}

void WriteRedo(Console& console) {
  console.NewLine();
  console.Print(RedoMessage);
  console.NewLine();
}

// Asks until `parse` accepts the typed line.
template <typename Parse>
auto AskUntilAccepted(Console& console, Keyboard& keyboard, Speaker& speaker, std::string_view prompt,
                      PromptForm form, Parse parse) {
  for (;;) {
    WritePrompt(console, prompt, form);
    auto answer = parse(ReadAnswerLine(console, keyboard, speaker));
    if (answer) {
      EndAnswer(console, form);
      return *answer;
    }
    WriteRedo(console);
  }
}

std::vector<std::string_view> SplitAtCommas(std::string_view line) {
  std::vector<std::string_view> items;
  std::size_t start = 0;
  for (std::size_t comma; (comma = line.find(',', start)) != std::string_view::npos; start = comma + 1) {
    items.push_back(line.substr(start, comma - start));
  }
  items.push_back(line.substr(start));
  return items;
}

std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

std::optional<std::vector<double>> ParseNumberItems(std::string_view line, int count) {
  std::vector<std::string_view> items = SplitAtCommas(line);
  if (static_cast<int>(items.size()) > count) return std::nullopt;
  std::vector<double> values(static_cast<std::size_t>(count), 0.0);
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (TrimBlanks(items[i]).empty()) continue;
    if (!ParseNumber(items[i], values[i])) return std::nullopt;
  }
  return values;
}

std::optional<std::string> ParseTextItem(std::string_view line) {
  std::string_view text = TrimBlanks(line);
  if (text.empty() || text[0] != '"') {
    if (text.find(',') != std::string_view::npos) return std::nullopt;
    return std::string(text);
  }
  std::size_t close = text.find('"', 1);
  if (close == std::string_view::npos) return std::string(text.substr(1));  // open to the line end
  if (close + 1 != text.size()) return std::nullopt;
  return std::string(text.substr(1, close - 1));
}

}  // namespace

std::string ReadAnswerLine(Console& console, Keyboard& keyboard, Speaker& speaker) {
  const AnswerPlace place{console.CursorRow(), console.CursorCol()};
  const std::size_t room = static_cast<std::size_t>(std::min(MaxAnswerLength, Console::Cols - place.col + 1));
  CursorShown shown(console);
  std::string line;
  for (;;) {
    console.Locate(place.row, place.ColumnAfter(line.size()));
    Key key = keyboard.Wait();
    if (key == keys::Enter) break;
    if (key == keys::Backspace && !line.empty()) {
      line.pop_back();
      EraseFrom(console, place, line.size(), line.size() + 1);
    } else if (key == keys::Esc) {
      EraseFrom(console, place, 0, line.size());
      line.clear();
    } else if (IsTypable(key) && line.size() < room) {
      line += static_cast<char>(key.code);
      console.Print(line.substr(line.size() - 1));
    } else {
      speaker.Bell();
    }
  }
  console.Locate(place.row, place.ColumnAfter(line.size()));
  return line;
}

std::vector<double> AskNumbers(Console& console, Keyboard& keyboard, Speaker& speaker, std::string_view prompt,
                               PromptForm form, int count) {
  count = std::max(count, 1);
  return AskUntilAccepted(console, keyboard, speaker, prompt, form,
                          [count](std::string_view line) { return ParseNumberItems(line, count); });
}

std::string AskText(Console& console, Keyboard& keyboard, Speaker& speaker, std::string_view prompt,
                    PromptForm form) {
  return AskUntilAccepted(console, keyboard, speaker, prompt, form, ParseTextItem);
}

std::optional<std::vector<double>> ParseNumberAnswer(std::string_view line, int count) {
  return ParseNumberItems(line, std::max(count, 1));
}

std::optional<std::string> ParseTextAnswer(std::string_view line) { return ParseTextItem(line); }

}  // namespace tolvar
