/*
 * Runs the program from start-up to quit: a loop draws the main menu, takes one key, empties the
 * found-phases file and hands control to the sample, standards or identification task. Everything
 * works on one Session, whose state records the choice and the marks a task starts with. The
 * identification menu is written below the main one and falls back to it after a single procedure.
 * The loop ends by the quit choice, an interrupt or the end of a key script, and each of these has
 * the working files removed.
 */
#include "program/main_menu.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "data/number_format.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "frame/start_up.h"
#include "frame/title.h"
#include "frame/working_files.h"
#include "identify/identification_procedures.h"
#include "platform/interrupt.h"
#include "platform/scripted_front_end.h"
#include "platform/whole_file.h"
#include "sample/sample_task.h"
#include "standards/standards_task.h"

namespace tolvar {

namespace {

// Item i goes to row 11 + i and the prompt to row 15, so a fifth item would land on the prompt;
// the drawing loop also counts to a literal 4.
constexpr const char* kTaskItems[] = {
    "    1- Sample Data Manuplation.",
    "    2- Standards Data-Base Manuplation.",
    "    3- Identification and Quantification.",
    "    4- Quit.",
};

constexpr const char* kProcedureItems[] = {
    "    1- Manual Identification and Quantification.",
    "    2- Semi-Automatic Identification and Quantification.",
    "    3- Fully-Automatic Identification and Quantification.",
    "    4- Quit.",
};

constexpr const char* kTaskPrompt = "Input value corresponding to your choice task : ";
constexpr const char* kProcedurePrompt = "Input value corresponding to your choice ( I-Q ) procedure : ";

// Pads so that the coloured background forms an even block: "    4- Quit." has 12 characters and
// gets 36 blanks for width 48. A longer text is returned whole, not cut.
std::string PadTo(std::string_view text, std::size_t width) {
  std::string padded(text);
  if (padded.size() < width) padded.append(width - padded.size(), ' ');
  return padded;
}

// The value of a one-key answer: its digit, or 0 for anything else.
int KeyValue(Key key) {
  // Extended keys are refused first, since their code could otherwise coincide with that of a
  // digit.
  if (key.extended) return 0;
  int c = key.code < 256 ? std::toupper(key.code) : key.code;
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

void DrawMainMenu(Session& s) {
  Console& con = s.console;
  s.state.parametersAdapted = false;
  con.SetGraphicsMode(false);
  con.Color(15, 0);
  con.Cls();
  s.CloseAllFiles();
  con.SetCursorShape(CursorShape::Underline);
  con.SetCursorVisible(true);
  ShowTitle(s.console, s.state);
  con.Locate(9, 15);
  con.Color(15, 3);
  con.Print(" TOLVAR program can preform the following tasks:");
  con.Color(15, 0);
  con.NewLine();
  con.NewLine();
  for (int i = 0; i < 4; ++i) PrintAt(con, 11 + i, 15, PadTo(kTaskItems[i], 48), 15, 3);
}

// A failure is shown on row 23 and leaves the cursor under it; the cursor goes back to where the
// echo left it, since the identification-type menu goes on from there (from row 24 its first line
// end scrolled the whole screen).
void EmptyWorkingFoundPhases(Session& s) {
  const int row = s.console.CursorRow();
  const int col = s.console.CursorCol();
  ProtectFiles(s, FileRule::Quiet);
  FileStep(s, [&] { return WriteWholeFile(s.files, "TOLVAR.CON", ""); });
  UnprotectFiles(s);
  s.console.Locate(row, col);
}

void OpenWorkingFile(Session& s) {
  ProtectFiles(s, FileRule::Report);
  FileStep(s, [&] { return s.state.zdata.Open(s.files, "ZDATA.BIN"); });
  UnprotectFiles(s);
}

// The identification-and-quantification type menu, under the main menu.
void ProcedureMenu(Session& s) {
  Console& con = s.console;
  con.NewLine();
  PrintAt(con, 17, 8, "    Type of Identification and Quantification procedures :   ", 15, 1);
  con.NewLine();
  con.NewLine();
  for (int i = 0; i < 4; ++i) PrintAt(con, 19 + i, 8, PadTo(kProcedureItems[i], 61), 15, 1);
  for (;;) {
    PrintAt(con, 23, 8, kProcedurePrompt, 15, 4);
    int v = KeyValue(s.keyboard.Wait());
    // Stored before the range check, so a refused key is recorded too: 7 leaves 7 here, a letter
    // leaves 0, and the prompt is written again.
    s.state.procedureChoice = v;
    s.state.autoSaveParameters = v == 2 || v == 3;
    if (v == 4) return;
    if (v >= 1 && v <= 3) {
      // Opened only for choices 1 to 3, and before the procedure runs.
      OpenWorkingFile(s);
      RunIdentificationProcedure(s, v);
      return;
    }
  }
}

}  // namespace

void MainMenu(Session& s) {
  SessionState& st = s.state;
  for (;;) {
    DrawMainMenu(s);
    // Stays false after a refused key, so only the prompt is repeated; a finished task sets it and
    // the outer loop draws the whole menu again.
    bool redraw = false;
    while (!redraw) {
      PrintAt(s.console, 15, 15, kTaskPrompt, 15, 5);
      st.taskChoice = KeyValue(s.keyboard.Wait());
      s.console.PrintLine(NumberItem(st.taskChoice));
      // Runs for each key, refused ones and 4 included, and before the switch, so a task never
      // starts with phases found earlier in the session.
      EmptyWorkingFoundPhases(s);
      switch (st.taskChoice) {
        case 1:
          st.parametersAdapted = st.inputMark = st.phaseMark = st.correctionMark = false;
          st.normaliseMark = st.saveMark = st.printMark = false;
          SampleTask(s);
          redraw = true;
          break;
        case 2:
          st.parametersAdapted = st.inputMark = st.phaseMark = false;
          st.normaliseMark = st.saveMark = st.printMark = false;
          // The upper bound is inclusive and the count starts at 0, so SlotCount + 1 slots are
          // cleared.
          for (int n = 0; n <= SlotCount; ++n) ClearSlot(st, n);
          StandardsTask(s);
          redraw = true;
          break;
        case 3:
          ProcedureMenu(s);
          redraw = true;
          break;
        case 4:
          Quit(s);
          return;
        default:
          break;  // the prompt is written again and the next key awaited
      }
    }
  }
}

void Quit(Session& s) {
  RemoveWorkingFiles(s);
  s.console.SetGraphicsMode(false);
  s.console.Color(15, 0);
  s.console.Cls();
}

void RunProgram(Session& s) {
  StartUp(s.console, s.state);
  try {
    MainMenu(s);
  } catch (const ProgramInterrupted&) {
    // Ctrl-C, SIGTERM or a hang-up: the working files go as at Quit.
    Quit(s);
    // Thrown on after the clean-up so that the caller still learns of the interrupt.
    throw;
  }
}

void RunProgramOnScript(Session& s) {
  try {
    RunProgram(s);
  } catch (const ScriptEnded&) {
    // Quit is not used here because it would also clear the screen.
    RemoveWorkingFiles(s);
  }
}

}  // namespace tolvar
