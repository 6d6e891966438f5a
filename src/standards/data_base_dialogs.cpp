#include "standards/data_base_dialogs.h"

#include <cmath>
#include <string>

#include "data/peak_codes.h"
#include "data/replace_extension.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/input_file_name.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "sample/answer_in_place.h"
#include "sample/enter_patterns.h"
#include "standards/append_phase_record.h"

namespace tolvar {

namespace {

constexpr std::string_view CreateHeading = "  Create New Standards Data-Base File  ";
constexpr std::string_view AppendHeading = "  Append to Standards Data-Base File  ";
constexpr int NameRow = 4;
constexpr int MessageRow = 23;

void DrawHeading(Session& s, std::string_view heading) {
  s.console.Color(15, 0);
  s.console.Cls();
  PrintAt(s.console, 2, 21, heading, 10, 4);
}

void ShowRefusal(Session& s, std::string_view message) {
  PrintAt(s.console, MessageRow, 1, std::string(Console::Cols, ' '), 15, 0);
  PrintAt(s.console, MessageRow, 14, message, 14, 4);
  s.speaker.Bell();
}

std::string AskName(Session& s, std::string_view prompt, std::string_view proposal) {
  PrintAt(s.console, NameRow, 1, prompt, 15, 4);
  return InputFileName(s, proposal, FileExtension(proposal), FieldAny, 30, 15, 1);
}

bool WholeLineCount(double n, int maxLines) { return n == std::floor(n) && n >= 0 && n <= maxLines; }

}  // namespace

void CreateDataBaseDialog(Session& s) {
  DrawHeading(s, CreateHeading);
  std::string name;
  for (;;) {
    name = AskName(s, " New Standards Data-Base File Name: ", "NEW.DB");
    if (TrimBlanks(name).empty()) return;
    // A new data base never replaces a file: adding to one is the other choice.
    if (s.files.Exists(name)) {
      ShowRefusal(s, " File already exists: APPEND adds phases to it ");
      continue;
    }
    // A name the file system refuses is reported on row 23 and asked again.
    ProtectFiles(s, FileRule::Report);
    s.state.lastFileError = 0;
    const bool created = FileStep(s, [&] { return WriteWholeFile(s.files, name, ""); });
    UnprotectFiles(s);
    if (created) break;
  }
  AddTypedPhases(s, CreateHeading, name);
}

void AppendDataBaseDialog(Session& s) {
  DrawHeading(s, AppendHeading);
  std::string proposal(TrimBlanks(s.state.standardsFileName));
  for (;;) {
    const std::string name = AskName(s, " Standards Data-Base File Name: ", proposal);
    if (TrimBlanks(name).empty()) return;
    if (s.files.Exists(name)) {
      AddTypedPhases(s, AppendHeading, name);
      return;
    }
    ShowRefusal(s, " File not found: CREATE makes a new data base ");
    proposal = name;
  }
}

void AddTypedPhases(Session& s, std::string_view heading, std::string_view name) {
  SessionState& st = s.state;
  for (;;) {
    DrawHeading(s, heading);
    PrintAt(s.console, NameRow, 1, " Standards Data-Base File: ", 15, 1);
    PrintAt(s.console, NameRow, 28, name, 15, 4);
    s.console.Color(15, 0);
    const int maxLines = st.MaxLines;
    const double n = AskNumberAt(s, 6, 1, " No. of Lines of the New Phase (0 = no more phases) ", PromptForm::Question,
                                 [maxLines](double v) { return WholeLineCount(v, maxLines); });
    if (n < 1) return;
    ClearSlot(st, StandardSlot);
    PatternSlot& slot = st.slots[StandardSlot];
    slot.status.assign(1, 'N');  // (assigning "N" trips a false -Wrestrict of GCC 12)
    slot.count = static_cast<float>(n);
    EnterPatterns(s, 1, 1);
    AssignPeakCodes(st, 1);
    ProtectFiles(s, FileRule::Report);
    const int code = AppendPhaseRecord(s, name, 1);
    UnprotectFiles(s);
    if (code != 0) {
      HoldWriteFailure(s, code);
      return;
    }
  }
}

}  // namespace tolvar
