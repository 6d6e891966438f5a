// Fuzz target: any bytes as a typed answer line, and as the keys pressed in the field editor and
// at an answer prompt (a byte 0 makes the next byte an extended key).
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "data/typed_answer.h"
#include "frame/field_editor.h"
#include "frame/session.h"
#include "fuzz_check.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/key.h"
#include "platform/scripted_front_end.h"

namespace tolvar::fuzz::typed_answer {

inline std::vector<Key> KeysOf(std::string_view bytes) {
  std::vector<Key> keys;
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    const auto byte = static_cast<unsigned char>(bytes[i]);
    if (byte == 0 && i + 1 < bytes.size()) {
      keys.push_back(Key::Ext(static_cast<unsigned char>(bytes[++i])));
    } else {
      keys.push_back(Key::Char(byte));
    }
  }
  return keys;
}

inline bool RowsBlankBut(const Console& console, int row) {
  for (int r = 1; r <= Console::Rows; ++r)
    if (r != row && console.RowText(r) != std::string(Console::Cols, ' ')) return false;
  return true;
}

inline void CheckLine(std::string_view line) {
  if (auto numbers = ParseNumberAnswer(line, 3)) {
    Check(numbers->size() == 3);
    for (double value : *numbers) Check(std::isfinite(value) && std::fabs(value) <= FLT_MAX);
  }
  if (auto text = ParseTextAnswer(line)) Check(text->size() <= line.size());
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CheckLine(bytes);

  // The first bytes place the field; all of them are pressed as keys, then Enter.
  const int width = size > 0 ? data[0] % 100 - 5 : 10;
  const int col = size > 1 ? 1 + data[1] % Console::Cols : 1;
  const int row = size > 2 ? 1 + data[2] % Console::Rows : 1;
  const int type = size > 3 ? data[3] % 5 : 0;
  static Console console;
  // Enter ends the field and then the answer, unless the bytes ended them before.
  ScriptedKeyboard keyboard(KeysOf(bytes));
  keyboard.Add(keys::Enter);
  keyboard.Add(keys::Enter);
  ScriptedClock clock;
  RecordingSpeaker speaker;
  static Files files(WorkingFolder());
  Session session{console, keyboard, clock, speaker, files, {}};

  console.Color(15, 0);
  console.Cls();
  int fieldType = type;
  FieldResult result = FieldEditor(session, "", fieldType, row, col, width, 15, 1);
  Check(fieldType == FieldAny);
  Check(result.text.size() <= static_cast<std::size_t>(std::max(width, 0)));
  for (char c : result.text) Check(FieldAccepts(type, static_cast<unsigned char>(c)));
  Check(RowsBlankBut(console, row));

  // What is left is typed at an answer prompt on the same row.
  console.Cls();
  console.Locate(row, col);
  const std::string line = ReadAnswerLine(console, keyboard, speaker);
  Check(line.size() <= static_cast<std::size_t>(Console::Cols - col + 1));
  Check(RowsBlankBut(console, row));
  CheckLine(line);
  return 0;
}

}  // namespace tolvar::fuzz::typed_answer
