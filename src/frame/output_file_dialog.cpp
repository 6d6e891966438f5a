/*
 * Asks where to write the current pattern and writes it, keeping the menu's mark in step with the
 * outcome.
 */
#include "frame/output_file_dialog.h"

#include "data/pattern_slot.h"
#include "data/slot_table.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/file_name_loop.h"
#include "frame/input_file_name.h"
#include "frame/session.h"

namespace tolvar {

std::string AskOutputFileName(Session& s, const OutputFileDialog& dialog) {
  Console& console = s.console;
  PrintAt(console, 9, dialog.column, dialog.currentLabel, 15, 1);
  console.Color(15, 4);
  console.PrintLine(dialog.currentValue);
  console.Color(15, 0);
  // The prompt is drawn inside the callback so that it is shown afresh for each name asked for.
  return AskFileNameToWrite(s, [&] {
    PrintAt(console, 10, dialog.column, dialog.namePrompt, 15, 4);
    return InputFileName(s, dialog.defaultName, dialog.extension, FieldAny, 30, 15, 1);
  });
}

void HoldWriteFailure(Session& s, int code) { HoldFileError(s, code); }

void WriteCurrentPattern(Session& s, bool& mark, std::string& fileName, const OutputFileDialog& dialog,
                         const std::function<int(Session&)>& write) {
  SessionState& st = s.state;
  // Tested first, so an empty pattern leaves slot 1, the mark and the file name untouched.
  if (st.slots[SampleSlot].Count() < 1) return;
  mark = true;
  CopySlot(st, SampleSlot, StandardSlot);
  fileName = AskOutputFileName(s, dialog);
  // Set after the copy, which could otherwise replace it, and before write, which receives just
  // the session.
  st.slots[StandardSlot].fileName = fileName;
  const int code = write(s);
  if (code != 0) mark = false;
  HoldWriteFailure(s, code);
}

}  // namespace tolvar
