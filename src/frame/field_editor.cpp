#include "frame/field_editor.h"

#include <algorithm>
#include <array>
#include <string_view>

#include "data/trim_blanks.h"
#include "frame/session.h"

namespace tolvar {

namespace {

// Characters of the restricted field types, indexed by type; type 0 takes every character.
constexpr std::array<std::string_view, 4> AllowedCharacters = {
    "",
    " *+-./0123456789=",
    " ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz",
    ".0123456789",
};

constexpr std::array<Key, 16> EndingKeys = {
    keys::Tab,   keys::Enter, keys::Esc,   keys::Up,    keys::Down,  keys::Home,  keys::End,   keys::F(2),
    keys::F(3),  keys::F(4),  keys::F(5),  keys::F(6),  keys::F(7),  keys::F(8),  keys::F(9),  keys::F(10),
};

bool EndsEditing(Key key) {
  for (Key ending : EndingKeys) {
    if (key == ending) return true;
  }
  return false;
}

CursorShape ShapeFor(bool insertMode) { return insertMode ? CursorShape::Underline : CursorShape::Block; }

// One editing in progress.
struct Field {
  Session& s;
  int row, col, width, ink, paper, type;
  std::string text;
  std::size_t index = 0;
  bool firstKey = true;
  std::size_t written = 0;  // the most cells this editing has written

  // Prints at the field's position in the field colours, which stay set while editing. A text
  // longer than the row (a long proposal: a damaged parameter file, a long file name) is shown up
  // to column 80 only: printed whole it would run over the rows below and scroll the screen.
  void Show(std::string_view shown) {
    s.console.Locate(row, col);
    s.console.Color(ink, paper);
    shown = shown.substr(0, static_cast<std::size_t>(std::max(Console::Cols - col + 1, 0)));
    s.console.Print(shown);
    written = std::max(written, shown.size());
  }
  // The text written again (a proposal replaced, the text at the end): blanks follow it over the
  // field's width and over whatever this editing wrote, so no character of a longer text stays.
  void ShowAnew(std::string_view shown) {
    std::string padded(shown);
    padded.resize(std::max({padded.size(), static_cast<std::size_t>(std::max(width, 0)), written}), ' ');
    Show(padded);
  }

  bool Left() {
    if (index == 0) return false;
    --index;
    return true;
  }
  bool Right() {
    if (index >= text.size()) return false;
    ++index;
    return true;
  }
  bool Delete() {
    if (index >= text.size()) return false;
    text.erase(index, 1);
    return true;
  }
  bool Backspace() {
    if (index == 0) return false;
    text.erase(--index, 1);
    return true;
  }
  bool ToggleInsert() {
    s.state.insertMode = !s.state.insertMode;
    s.console.SetCursorShape(ShapeFor(s.state.insertMode));
    return true;
  }
  bool Type(int character) {
    if (!FieldAccepts(type, character)) return false;
    if (firstKey) {  // typing over a proposal replaces it
      ShowAnew("");
      text.clear();
      index = 0;
    }
    const char c = static_cast<char>(character);
    const bool room = static_cast<int>(text.size()) < width;
    if (!s.state.insertMode && index < text.size()) {
      text[index++] = c;
      return true;
    }
    if (!room) return false;
    text.insert(index++, 1, c);
    return true;
  }

  // Handles a key that does not end the editing; false when it is refused.
  bool Handle(Key key) {
    if (key.extended) {
      switch (key.code) {
        case keys::Left.code: return Left();
        case keys::Right.code: return Right();
        case keys::Del.code: return Delete();
        case keys::Ins.code: return ToggleInsert();
        default: return false;
      }
    }
    if (key == keys::Backspace) return Backspace();
    return Type(key.code);
  }
};

}  // namespace

bool FieldAccepts(int fieldType, int character) {
  if (character < ' ' || character > 255) return false;
  if (fieldType < 1 || fieldType >= static_cast<int>(AllowedCharacters.size())) return true;
  return AllowedCharacters[fieldType].find(static_cast<char>(character)) != std::string_view::npos;
}

FieldResult FieldEditor(Session& s, std::string text, int& fieldType, int row, int col, int width, int ink,
                        int paper) {
  Console& console = s.console;
  const std::string start = text;
  Field field{s, row, col, width, ink, paper, fieldType, std::move(text)};

  console.SetCursorShape(ShapeFor(s.state.insertMode));
  field.Show(field.text);
  console.Locate(row, col);
  console.SetCursorVisible(true);

  Key key;
  for (;;) {
    key = s.keyboard.Wait();
    if (EndsEditing(key)) break;
    if (key == keys::F(1)) {
      field.text = start;
      break;
    }
    if (!field.Handle(key)) s.speaker.Bell();
    field.Show(field.text + ' ');
    console.Locate(row, col + static_cast<int>(field.index));
    field.firstKey = false;
  }

  FieldResult result{std::string(TrimBlanks(field.text)), key};
  field.ShowAnew(result.text);
  fieldType = FieldAny;
  console.Color(15, 0);
  console.SetCursorShape(CursorShape::Underline);
  return result;
}

}  // namespace tolvar
