/*
 * Runs the fully automatic identification, then shows its result and holds it until a key is
 * pressed. Quantification comes last and can ask for the candidate screen through
 * showSmTableRequest.
 */
#include <string>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/session.h"
#include "identify/auto_identify.h"
#include "identify/fully_automatic.h"
#include "identify/identification_procedures.h"
#include "identify/search_tones.h"

namespace tolvar {

namespace {

constexpr const char* kNotToTheEnd = "The DataBase has NOT been read to the END";

void Line(Console& con, const std::string& text, int fg, int bg) {
  con.Color(fg, bg);
  con.Print(text);
  con.NewLine();
  con.Color(15, 0);
}

// Unlike Line, leaves the cursor on the row and the colours set, so pieces of different colours
// can follow each other.
void Piece(Console& con, const std::string& text, int fg, int bg) {
  con.Color(fg, bg);
  con.Print(text);
}

void DrawFinalScreen(Session& s) {
  Console& con = s.console;
  const SessionState& st = s.state;
  con.Cls();
  con.Locate(1, 1);
  std::string top = st.dbExhausted ? "" : kNotToTheEnd;
  // Padded even when empty, so the first row is a full band in either case.
  top.resize(80, ' ');
  Line(con, top, 4, 15);
  Line(con,
       "Phases Searched " + NumberItem(st.phasesSearched) + " Matched " + NumberItem(st.phasesMatched) +
           " in an elapsed time of " + FormatTemplate(st.searchTime, "#####") + " Sec.",
       15, 1);
  Line(con, "Number of candidate phases      = " + NumberItem(st.candidateTotal), 15, 1);
  Line(con, std::string(80, ' '), 15, 0);
  Line(con, "Number of remaining reflections = " + NumberItem(st.slots[SampleSlot].count), 11, 12);
  Line(con, std::string(80, ' '), 15, 0);
  Line(con, "Phases found:                          ", 15, 1);
  // The second bound keeps k within the selectable rows whatever n holds.
  for (int k = 1; k <= st.foundPhases.n && k <= MaxSelectable; ++k) ShowAccepted(s, k);
  con.NewLine();
  Piece(con, "The problem of S-M-I handled in an elapsed time of ", 15, 1);
  Piece(con, NumberItem(st.problemTime), 10, 12);
  Piece(con, " Sec. ", 15, 1);
  con.Color(15, 0);
}

// The final screen carries the only figure of the whole run's time: it stays until a key.
void HoldFinalScreen(Session& s) {
  Console& con = s.console;
  con.NewLine();
  con.NewLine();
  Line(con, "Press any key to continue.....", 3, 0);
  s.keyboard.Wait();
}

}  // namespace

void FullyAutomaticProcedure(Session& s) {
  SessionState& st = s.state;
  RunFullyAutomatic(s);
  DrawFinalScreen(s);
  EndOfSearchTones(s);
  HoldFinalScreen(s);
  // Cleared first, so that only a request made during quantification opens the candidate screen;
  // one left from earlier would open it too. The hook is tested because it may be unset.
  st.showSmTableRequest = 0;
  if (st.identificationScreens.quantify) st.identificationScreens.quantify(s);
  if (st.showSmTableRequest == 1) ScreenProcedure(s);
}

}  // namespace tolvar
