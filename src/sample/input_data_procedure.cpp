#include "sample/input_data_procedure.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>

#include "data/number_format.h"
#include "data/trim_blanks.h"
#include "files/sample_file.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "frame/user_inputs.h"
#include "frame/working_files.h"
#include "platform/file_error_codes.h"
#include "sample/answer_in_place.h"
#include "sample/scan_as_sample.h"

namespace tolvar {

namespace {

constexpr std::string_view ProcedureTitle =
    " TOLVAR. A Qualitative and Quantitative PC program for X-ray Powder Diffraction ";
constexpr std::string_view ProcedureHeading = "  Input Data Procedure  ";
constexpr std::string_view ColumnHeader =
    "File Type     File Name                          Status(N/O)   No. of Peaks     ";
static_assert(ProcedureTitle.size() == 80 && ColumnHeader.size() == 80);

constexpr int NameColumn = 15;
constexpr int NameWidth = 34;
constexpr int StatusColumn = 52;
constexpr int PeaksColumn = 68;

// The row and label of a slot: the sample always on row 5, the standards on row 6.
struct SlotRow {
  int row;
  std::string_view label;
  int colour;
};

SlotRow RowOf(int k) { return k == 2 ? SlotRow{5, "Sample", 11} : SlotRow{6, "Standards", 9}; }

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

void DrawScreen(Session& s) {
  Console& console = s.console;
  console.Color(15, 0);
  console.Cls();
  PrintAt(console, 1, 1, ProcedureTitle, 10, 12);
  PrintAt(console, 2, 29, ProcedureHeading, 12, 1);
  PrintAt(console, 4, 1, ColumnHeader, 15, 1);
}

// The file name of a slot, edited at its row until Enter, in upper case.
std::string AskFileName(Session& s, int row, std::string name) {
  FieldResult edited;
  do {
    int fieldType = FieldAny;
    edited = FieldEditor(s, std::string(TrimBlanks(name)), fieldType, row, NameColumn, NameWidth, 10, 0);
    name = edited.text;
  } while (edited.endKey != keys::Enter);
  return UpperCase(std::string(TrimBlanks(name)));
}

// The number of lines of a sample to be typed in: a whole number of lines the slot can hold.
float AskLineCount(Session& s, int row) {
  const int most = s.state.MaxLines;
  const double n = AskNumberAt(s, row, PeaksColumn, "", PromptForm::QuestionSameLine,
                               [most](double value) { return value >= 1 && value <= most && value == std::floor(value); });
  return static_cast<float>(n);
}

// A read sample is refused when its first kept line has no d-spacing or no intensity (or there
// is no kept line at all).
bool FirstLineUsable(const PatternSlot& slot) {
  if (slot.Count() < 1 || slot.lines.size() < 2) return false;
  return slot.lines[1].d != 0 && slot.lines[1].intensity != 0;
}

// Why a sample is refused: a file that could not be opened, or failed as a device, keeps the words
// of its failure ("File not found", "Path not found", "Bad file name" for a folder); a file that
// was read but gave no usable first line is "File Formatt is InCorrect".
void ShowRefusal(Session& s) {
  const int code = s.state.lastFileError;
  const bool format = code == 0 || code == file_error::Overflow || code == file_error::DivisionByZero ||
                      code == file_error::TypeMismatch || code == file_error::PastEnd;
  std::string message(format ? std::string_view("File Formatt is InCorrect") : FileErrorMessage(code));
  if (message.empty()) message = "File error " + std::to_string(code);
  PrintAt(s.console, 23, 1, std::string(Console::Cols, ' '), 15, 0);
  PrintAt(s.console, 23, 14, message, 14, 4);
}

// A read that ended early (more lines than a pattern holds, fewer pairs than its count) keeps
// the lines read so far; its message on row 23 stays until a key, since the parameters screen
// that follows clears the row before it is ever presented.
void HoldReadFailure(Session& s) {
  if (s.state.lastFileError != 0) s.keyboard.Wait();
}

// One slot's row: true when the slot is settled, false when its name is to be asked again.
bool ChooseSlotFile(Session& s, int k) {
  Console& console = s.console;
  PatternSlot& slot = s.state.Slot(k);
  const SlotRow place = RowOf(k);
  PrintAt(console, place.row, 1, place.label, place.colour, 0);
  s.state.lastFileError = 0;
  PrintAt(console, 4, 14, "Drive:\\Path\\File Name", 10, 0);
  PrintAt(console, place.row, 14, std::string(36, ' '), 0, 0);
  const std::string start = k == 1 ? s.state.standardsFileName : slot.fileName;
  slot.fileName = AskFileName(s, place.row, start);
  if (slot.fileName.empty()) return false;
  slot.id = slot.fileName;
  slot.kind = static_cast<float>(k);
  if (k != 1) {
    // The answers of an earlier try at this row stay in view until the name is given again.
    PrintAt(console, place.row, 50, std::string(Console::Cols - 49, ' '), 15, 0);
    slot.status = UpperCase(AskTextAt(s, place.row, StatusColumn, "", PromptForm::QuestionSameLine));
  }
  if (slot.status == "N") {
    // The typed sample will be written under the name: an existing file goes only when the user says so.
    if (s.files.Exists(slot.fileName) && !ConfirmReplace(s, ReplaceReason::Exists)) return false;
    NoteUserInput(s.state, slot.fileName);
    slot.count = AskLineCount(s, place.row);
    return true;
  }
  slot.status = "O";
  if (k == 1) {
    NoteUserInput(s.state, slot.fileName);
    return true;  // the data base is read by the search
  }
  if (k == 2) TakeScanAsSample(s, slot.fileName);
  ReadSampleFile(s, k, slot.fileName);
  console.Locate(place.row, PeaksColumn);
  console.PrintLine(NumberItem(slot.count));
  if (k != 2 || FirstLineUsable(slot)) {
    HoldReadFailure(s);
    return true;
  }
  ShowRefusal(s);
  return false;
}

}  // namespace

void InputDataProcedure(Session& s, int first, int last) {
  first = std::max(first, 0);
  last = std::min(last, SlotCount);
  DrawScreen(s);
  for (int k = first; k <= last; ++k) s.state.Slot(k).status = "O";
  ProtectFiles(s, FileRule::Report);
  for (int k = last; k >= first; --k) {
    while (!ChooseSlotFile(s, k)) {
    }
  }
  UnprotectFiles(s);
  // The candidates of an earlier identification of this sample are out of date.
  ProtectFiles(s, FileRule::Quiet);
  const std::string oldCandidates = SampleWorkingFile(s.state, ".DB1");
  if (MayUseWorkingFile(s, oldCandidates)) FileStep(s, [&] { return s.files.Delete(oldCandidates); });
  UnprotectFiles(s);
}

}  // namespace tolvar
