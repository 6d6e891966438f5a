#include "identify/fully_automatic.h"

#include <string>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "files/found_phases_file.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "frame/workspace.h"
#include "identify/auto_identify.h"
#include "identify/candidate_numbering.h"
#include "identify/elapsed_time.h"
#include "identify/found_phase_store.h"
#include "identify/search_pass.h"

namespace tolvar {

namespace {

constexpr const char* kNotToTheEnd = "The DataBase has NOT been read to the END";

std::string PadTo80(std::string text) {
  text.resize(80, ' ');
  return text;
}

void Line(Console& con, const std::string& text, int fg, int bg) {
  con.Color(fg, bg);
  con.Print(text);
  con.NewLine();
  con.Color(15, 0);
}

void DrawPassScreen(Session& s) {
  Console& con = s.console;
  const SessionState& st = s.state;
  con.Cls();
  con.Locate(1, 1);
  Line(con, PadTo80(st.dbExhausted ? "" : kNotToTheEnd), 4, 15);
  Line(con, "Number of processed phases      = " + NumberItem(st.phasesMatched), 15, 1);
  Line(con, "Number of candidate phases      = " + NumberItem(st.candidateTotal), 15, 1);
  Line(con, std::string(80, ' '), 15, 0);
  Line(con, "Phases found:                          ", 15, 1);
}

// The next pass reads the found phases again from "TOLVAR.CON": they are not counted twice.
void StartAgainFromFound(SessionState& st) {
  st.phasesSearched -= st.foundPhases.n;
  st.candidateTotal -= st.foundPhases.n;
  st.foundPhases.n = 0;
}

}  // namespace

void RunFullyAutomatic(Workspace s) {
  SessionState& st = s.state;
  for (;;) {
    const std::string elements = st.slots[SampleSlot].elements;
    CopySlot(st, LoadedSampleSlot, SampleSlot);
    st.slots[SampleSlot].elements = elements;
    const int searchedBefore = st.phasesSearched;
    const int readAgain = st.continueFromFound ? static_cast<int>(st.savedFoundIds.size()) : 0;
    st.lastFileError = 0;
    SearchPass(s);
    // The pass screen clears row 23: a data base that could not be read or a candidate that could
    // not be stored must be seen first.
    HoldFileError(s, st.lastFileError);
    CutCandidates(st);
    if (s.screen) DrawPassScreen(*s.screen);
    NumberCandidates(st);
    StoreMeasuredPattern(st);
    st.currentSn = 0;
    AutoIdentify(s);
    st.problemTime = static_cast<float>(st.problemTime + SecondsSince(s.clock, st.passStart));
    if (!st.dbExhausted && st.database.AtEnd()) {
      st.dbExhausted = true;
      st.database.Close();
    }
    if (st.dbExhausted) return;
    SaveFoundPhases(s);
    st.continueFromFound = true;
    // A table that the found phases alone fill would never get further in the data base.
    const bool readOn = st.phasesSearched - searchedBefore > readAgain;
    if (st.escPressed || !readOn) return;
    StartAgainFromFound(st);
  }
}

}  // namespace tolvar
