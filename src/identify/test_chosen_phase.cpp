/*
 * Asks whether a candidate whose phase is already among the found ones should be tested again.
 * True means go ahead, and is returned without a question when no valid candidate is current or
 * its phase has not been found yet; false means the user quit.
 */
#include <string>

#include "data/found_phase.h"
#include "frame/paint_rows.h"
#include "frame/session.h"
#include "identify/identification_procedures.h"

namespace tolvar {

namespace {

constexpr int Width = 47;

}  // namespace

bool TestChosenPhase(Session& s) {
  SessionState& st = s.state;
  Console& con = s.console;
  PaintRows(con, 15, 1, 20, 15, 0, Width);
  const int n = st.currentSn;
  // Keeps the index below inside the table; candidates count from 1, so 0 means none.
  if (n < 1 || n >= static_cast<int>(st.candidates.size())) return true;
  const std::string& id = st.candidates[static_cast<std::size_t>(n)].phaseId;
  if (FoundPhaseNumber(st.foundPhases, id) == 0) return true;
  PrintAt(con, 16, 1, " " + id + " has been Tested and Accebted.        ", 15, 1);
  PrintAt(con, 17, 1, "       1- Test the Chosen Phase.               ", 15, 1);
  PrintAt(con, 18, 1, "       2- Quit.                                ", 15, 1);
  for (;;) {
    // Any key other than 1, 2, Enter or Esc comes back here and the prompt is drawn afresh.
    PrintAt(con, 19, 1, std::string(Width, ' '), 4, 4);
    con.Locate(19, 1);
    con.Color(15, 4);
    con.Print("Input value corresponding to your Choice ?");
    con.Color(15, 0);
    const Key key = s.keyboard.Wait();
    if (key == keys::Enter || key == keys::Esc || key.IsChar('2')) return false;
    if (key.IsChar('1')) return true;
  }
}

}  // namespace tolvar
