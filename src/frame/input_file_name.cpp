/*
 * Asks for a file name at the cursor: it blanks the field in the paper colour, shows the proposal
 * and lets FieldEditor change it until Enter.
 */
#include "frame/input_file_name.h"

#include "data/replace_extension.h"
#include "data/trim_blanks.h"
#include "frame/field_editor.h"
#include "frame/session.h"

namespace tolvar {

std::string InputFileName(Session& s, std::string_view defaultName, std::string_view defaultExt, int fieldType,
                          int width, int ink, int paper) {
  Console& console = s.console;
  int row = console.CursorRow();
  const int col = console.CursorCol();
  console.Color(paper, paper);
  console.Print(std::string(width > 0 ? width + 2 : 2, ' '));
  console.NewLine();
  // Ending the line on row 24 scrolled the field up with the rest of the text.
  if (row == 24) row = 23;

  // Only the proposal gets the default extension; typed text does not pass through here.
  std::string name = ReplaceExtension(defaultName, defaultExt);
  console.Locate(row, col);
  console.Color(15, paper);
  console.Print(name);
  console.Color(15, 0);

  Key key;
  do {
    // Any other ending key reopens the field on the current text, where the first accepted
    // character replaces it all.
    FieldResult edited = FieldEditor(s, std::string(TrimBlanks(name)), fieldType, row, col, width, ink, paper);
    name = std::move(edited.text);
    key = edited.endKey;
  } while (key != keys::Enter);

  console.NewLine();
  return name;
}

}  // namespace tolvar
