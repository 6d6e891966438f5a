// The one-line field editor that every typed input of the program goes through.
#pragma once

#include <string>

#include "platform/key.h"

namespace tolvar {

struct Session;

// Which characters a field accepts.
enum FieldType : int {
  FieldAny = 0,              // any character from the blank upward
  FieldSignedNumeric = 1,    // blank * + - . / 0-9 =
  FieldLetters = 2,          // A-Z a-z and blank
  FieldUnsignedDecimal = 3,  // . 0-9
};

// True when a field of the type takes the character (a character code, not an extended key).
// An unknown type behaves as FieldAny.
bool FieldAccepts(int fieldType, int character);

struct FieldResult {
  std::string text;  // without leading and trailing blanks
  Key endKey;        // Tab, Enter, Esc, Up, Down, Home, End or F1 to F10
};

// Edits `text` in place at (row, col), at most `width` characters, in ink on paper. The first
// accepted character replaces the whole proposal. Insert or overwrite follows
// s.state.insertMode, which Ins switches and which outlives the call. F1 ends the editing with
// the text the field started with. Refused keys ring the bell. On return `fieldType` is 0, the
// colour is 15 on 0 and the cursor is the underline. A text running past column 80 is shown up
// to column 80 and kept whole.
FieldResult FieldEditor(Session& s, std::string text, int& fieldType, int row, int col, int width, int ink,
                        int paper);

}  // namespace tolvar
