/*
 * Runs a text-screen dialog that fills one pattern slot with a standard phase looked up by PhaseID
 * in a data base file. ReadPhaseDialog loops over asking, the optional S-M table check, the search
 * and the not-found band until a phase is read or the user leaves. The PhaseID travels in the
 * session's lastPhaseId and the file name in the slot, so both are proposed again on a later pass,
 * and a direct search needs them set beforehand. SearchDataBase owns the open file, ScanRecords
 * finds the record and ReadFoundPhase copies it into the slot.
 */
#include "files/read_phase_dialog.h"

#include <cctype>
#include <string>

#include "data/number_format.h"
#include "data/phase_id.h"
#include "data/phase_record.h"
#include "data/phase_record_search.h"
#include "data/replace_extension.h"
#include "data/trim_blanks.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/input_file_name.h"
#include "frame/paint_rows.h"
#include "frame/session.h"
#include "frame/user_inputs.h"

namespace tolvar {

namespace {

constexpr int Width = 47;
constexpr int ResultQuit = 2;
constexpr int ResultEmpty = 5;
constexpr int DirectSearch = 7;
constexpr std::string_view Placeholder = "00-0000";

// Answers of the S-M table check.
constexpr int CheckAnotherPhase = 2;
constexpr int CheckQuit = 3;

std::string Padded(std::string_view text) {
  std::string line(text);
  // Cuts as well as pads: the 14 characters of "      2- Quit." get 33 blanks, so the row's colour
  // spans the full width of 47.
  line.resize(Width, ' ');
  return line;
}

void ClearDialogRows(Session& s) { PaintRows(s.console, 15, 1, 20, 15, 0, Width); }

// A red band on `row` with a white prompt; the cursor stays right after the prompt.
void PromptBand(Session& s, int row, std::string_view prompt) {
  PrintAt(s.console, row, 1, std::string(Width, ' '), 4, 4);
  PrintAt(s.console, row, 1, prompt, 15, 4);
}

// Steps 2 and 3: the menu and the choice. True when the user chose to input a PhaseID.
bool ChooseInput(Session& s, int mode) {
  if (mode != DirectSearch) {
    PrintAt(s.console, 16, 1, Padded("      1- Input Standard PhaseID."), 15, 1);
    PrintAt(s.console, 17, 1, Padded("      2- Quit."), 15, 1);
  }
  for (;;) {
    PromptBand(s, 18, " Input value corresponding to your choice ? ");
    Key key = s.keyboard.Wait();
    if (key == keys::Enter || key == keys::Esc) return false;
    // An extended key's code is not a character, so it gives 0 and, like the digits 3 to 9, brings
    // the prompt again.
    int value = !key.extended && key.code >= '0' && key.code <= '9' ? key.code - '0' : 0;
    if (value == 1) return true;
    if (value == 2) return false;
  }
}

// Step 4: the data base the slot is read from.
void AskDataBaseName(Session& s, PatternSlot& slot) {
  if (slot.fileName.empty()) slot.fileName = std::string(TrimBlanks(s.state.standardsFileName));
  ProtectFiles(s, FileRule::Report);
  PromptBand(s, 19, " Input Standard File Name:");
  s.state.lastFileError = 0;
  // Passing the name's own extension as the default keeps that extension in the proposal.
  slot.fileName = InputFileName(s, slot.fileName, FileExtension(slot.fileName), FieldAny, 30, 15, 4);
  NoteUserInput(s.state, slot.fileName);
  s.console.Color(14, 0);
  UnprotectFiles(s);
}

// Step 5: the PhaseID, edited until Enter.
void AskPhaseId(Session& s) {
  PromptBand(s, 20, "   Input Standard PhaseID:");
  std::string& id = s.state.lastPhaseId;
  if (id.empty()) id = Placeholder;
  // Taken once, because editing moves the cursor: the 26-character prompt begins in column 1, so
  // each pass edits from column 27.
  const int col = s.console.CursorCol();
  FieldResult edited;
  // FieldEditor also ends on Tab, Esc, the arrows and function keys; those reopen the field on the
  // trimmed text, and only Enter leaves.
  do {
    int fieldType = FieldAny;
    edited = FieldEditor(s, id, fieldType, 20, col, 8, 15, 4);
    id = std::string(TrimBlanks(edited.text));
  } while (edited.endKey != keys::Enter);
}

void ShowProgress(Session& s, int looked, std::string_view recordId) {
  Console& console = s.console;
  console.Locate(18, 3);
  console.Color(31, 0);
  console.Print("Search   ");
  console.Color(15, 0);
  std::string text = s.state.lastPhaseId;
  text += "  ";
  text += NumberItem(looked);
  text += "  ";
  text += recordId;
  console.PrintLine(text);
}

// The matching record's lines go into the slot.
bool ReadFoundPhase(Session& s, PhaseRecordReader& reader, const PhaseHeader& header, PatternSlot& slot) {
  SessionState& st = s.state;
  // The slot is changed before the lines are read, so a failed read leaves these header values in
  // it; ReadPhaseDialog then clears the id.
  PadOrCut(slot.id, header.id, 8);
  PadOrCut(slot.title, header.title, 20);
  st.readPhaseCandidateId = slot.id;
  st.readPhaseCandidateTitle = slot.title;
  slot.elements = header.elements;
  slot.Lamda = header.Lamda;
  slot.rir = header.rir;
  st.firstD = header.firstD;  // kept, as the search keeps it, for a phase that becomes a candidate
  const LineFilter filter{st.parameters.dMinimum, st.parameters.dMaximum, st.parameters.standardIntensityBackground,
                          false, true};
  return FileStep(s, [&] { return reader.ReadLines(slot, header.Lamda, filter, st.MaxLines); });
}

// Step 8 over an open data base: true when the phase was read into the slot.
bool ScanRecords(Session& s, InputFile& file, const NormalisedPhaseId& key, float lamdaOverride,
                 PatternSlot& slot, int& looked) {
  PhaseRecordReader reader(file);
  PhaseHeader header;
  const PhaseSearchHooks hooks{
      [&] {
        // Polling does not wait for a key, so the search runs on unless Esc has been pressed.
        std::optional<Key> pressed = s.keyboard.Poll();
        return pressed && *pressed == keys::Esc;
      },
      [&](const std::function<int()>& read) { return FileStep(s, read); },
      [&](int count, const PhaseHeader& record) { ShowProgress(s, count, record.id); }};
  if (!FindPhaseRecord(reader, key, header, looked, hooks)) return false;
  // Must come before ReadFoundPhase, which uses header.Lamda both for the slot and for reading the
  // lines.
  if (lamdaOverride != 0) header.Lamda = lamdaOverride;
  return ReadFoundPhase(s, reader, header, slot);
}

bool SearchDataBase(Session& s, PatternSlot& slot, const NormalisedPhaseId& key, float lamdaOverride, int& looked) {
  ProtectFiles(s, FileRule::Report);
  InputFile file;
  // The && keeps ScanRecords away from a file that did not open, and looked then stays 0. Closing
  // and unprotecting follow on either outcome.
  bool found = FileStep(s, [&] { return file.Open(s.files, slot.fileName); }) &&
               ScanRecords(s, file, key, lamdaOverride, slot, looked);
  file.Close();
  UnprotectFiles(s);
  return found;
}

// Step 9.
void ShowNotFound(Session& s, const PatternSlot& slot, int looked) {
  Console& console = s.console;
  // Wipes rows 15 to 20, with the progress text on row 18, before the band goes on row 15; the
  // menu starts on row 16 and leaves the band visible.
  ClearDialogRows(s);
  PaintRows(console, 15, 1, 15, 11, 13, Width);
  console.Locate(15, 1);
  console.Color(10, 12);
  console.Print(" " + s.state.lastPhaseId);
  console.Color(11, 13);
  console.Print(" NOT in the ");
  console.Color(10, 12);
  console.Print(slot.fileName);
  console.Color(11, 13);
  console.Print(" File.");
  console.Color(0, 13);
  console.PrintLine(NumberItem(looked));
  console.Color(15, 1);
}

}  // namespace

int ReadPhaseDialog(Session& s, int slotNumber, int mode, float lamdaOverride) {
  SessionState& st = s.state;
  PatternSlot& slot = st.Slot(slotNumber);
  // Cleared before the early return too, so a quit leaves no id of an earlier phase in the slot.
  slot.id.clear();
  if (st.foundPhases.n > MaxSelectable + 1) return ResultQuit;

  // Steers the loop and is also the return value: 7 skips the dialog on the first pass, 0 sends
  // the next pass to the menu, and 1 is set once the user chooses to input a PhaseID. After a
  // direct search that finds nothing, a later success therefore returns 1, not 7.
  int choice = mode == DirectSearch ? DirectSearch : 0;
  for (;;) {
    slot.id.clear();
    int looked = 0;
    if (choice != DirectSearch) {
      if (!ChooseInput(s, mode)) {
        st.phaseDialogQuit = true;
        return ResultQuit;
      }
      choice = 1;
      AskDataBaseName(s, slot);
      AskPhaseId(s);
      if (st.lastPhaseId.empty() || st.lastPhaseId == Placeholder) {
        ClearDialogRows(s);
        // AskPhaseId fills an empty PhaseID with the placeholder, so it is empty here only when
        // the user blanked the field. That leaves phaseDialogQuit alone, while the placeholder
        // sets it.
        if (st.lastPhaseId.empty()) return ResultEmpty;
        st.phaseDialogQuit = true;
        return ResultQuit;
      }
    }

    const NormalisedPhaseId key = NormalisePhaseId(st.lastPhaseId);
    // Without a check installed the answer is 1, which matches neither special answer, so the
    // search goes ahead.
    int answer = st.smTableCheck ? st.smTableCheck(key.text) : 1;
    if (answer == CheckQuit) return ResultQuit;
    ClearDialogRows(s);
    if (answer == CheckAnotherPhase) {
      choice = 0;
      continue;
    }
    if (st.procedureChoice == 1) st.dbExhausted = true;

    if (SearchDataBase(s, slot, key, lamdaOverride, looked)) return choice;
    ShowNotFound(s, slot, looked);
    slot.id.clear();
    choice = 0;
  }
}

}  // namespace tolvar
