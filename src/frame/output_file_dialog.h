// The two rows on which Save and Print show the current sample and ask for the file to write.
#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace tolvar {

struct Session;

struct OutputFileDialog {
  int column;                     // of both rows
  std::string_view currentLabel;  // row 9, in 15 on 1
  std::string_view currentValue;  // row 9 after the label, in 15 on 4
  std::string_view namePrompt;    // row 10, in 15 on 4, followed by the name field
  std::string_view defaultName;   // proposed with its extension replaced by `extension`
  std::string_view extension;
};

// Shows the current sample and asks for a name until it can be written (the file-name loop).
std::string AskOutputFileName(Session& s, const OutputFileDialog& dialog);

// After a write that failed with `code` (already reported): its message is shown on row 23
// again and stays until a key is pressed, so that it is read before the menu comes back.
void HoldWriteFailure(Session& s, int code);

// Save and Print of both menus: the current pattern (slot 2) copied to slot 1, its file asked for
// with `dialog` and kept in `fileName` and in slot 1, then written by `write`, which returns 0 or
// the failure code. `mark` is set, and cleared again when the write fails, so that the band never
// calls unwritten data saved. Nothing happens when the pattern has no lines.
void WriteCurrentPattern(Session& s, bool& mark, std::string& fileName, const OutputFileDialog& dialog,
                         const std::function<int(Session&)>& write);

}  // namespace tolvar
