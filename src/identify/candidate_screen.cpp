#include "identify/candidate_screen.h"

#include <functional>
#include <string>
#include <string_view>
#include <utility>

#include "data/number_format.h"
#include "data/phase_id.h"
#include "frame/session.h"
#include "identify/candidate_command_bars.h"
#include "identify/candidate_commands.h"
#include "identify/candidate_page.h"
#include "identify/candidate_screen_layout.h"
#include "identify/candidate_table_counts.h"
#include "identify/sm_table.h"

namespace tolvar {

namespace {

// While the screen runs, the phase dialog asks the table before it reads a phase: a card number
// is looked for inside the candidates' PhaseIDs (it finds "33-1161*" from "33-1161"), any other
// PhaseID as the whole 8 characters.
class SmTableCheckWhileShown {
 public:
  explicit SmTableCheckWhileShown(Session& s) : st_(s.state), saved_(std::move(s.state.smTableCheck)) {
    st_.smTableCheck = [&s](std::string_view phaseId) {
      const int mode = NormalisePhaseId(phaseId).numeric ? 0 : 1;
      return phaseInSmTable(s, phaseId, mode, s.state.candidateCount);
    };
  }
  ~SmTableCheckWhileShown() { st_.smTableCheck = std::move(saved_); }
  SmTableCheckWhileShown(const SmTableCheckWhileShown&) = delete;
  SmTableCheckWhileShown& operator=(const SmTableCheckWhileShown&) = delete;

 private:
  SessionState& st_;
  std::function<int(std::string_view)> saved_;
};

// Enter: true when the highlighted candidate is chosen and the screen ends.
bool ChooseCandidate(Session& s, const CandidatePage& page) {
  if (s.state.foundPhases.n == MaxSelectable) {
    PrintAt(s.console, MessageRow, 1, "No more than " + NumberItem(MaxSelectable) + " phases can be selected        ",
            14, 4);
    DrawHeadersBarsAndHighlight(s, page);
    return false;
  }
  return true;
}

// Up and Down: the row the bar leaves goes back to normal colours.
void MoveBar(Session& s, CandidatePage& page, bool up) {
  int& sn = s.state.currentSn;
  if (up)
    BarUp(page, sn);
  else
    BarDown(page, sn);
  DrawCandidateRow(s, page, up ? sn + 1 : sn - 1, false);
  DrawCandidateRow(s, page, sn, true);
}

// The page keys; false when the key is not one of them.
bool TurnPage(Key key, CandidatePage& page, int count, bool& turned) {
  if (key == keys::PageUp)
    turned = PageUp(page, count);
  else if (key == keys::PageDown)
    turned = PageDown(page, count);
  else if (key == keys::Home)
    turned = PageHome(page, count);
  else if (key == keys::End)
    turned = PageEnd(page, count);
  else
    return false;
  return true;
}

// Redraws after a command; true when the screen ends.
bool AfterCommand(Session& s, CommandEnd end, CandidatePage& page) {
  switch (end) {
    case CommandEnd::FirstPage: GoToFirstPage(page, HeldCandidates(s.state)); [[fallthrough]];
    case CommandEnd::Redraw: DrawCandidateScreen(s, page); break;
    case CommandEnd::HeadersBarsBar: DrawHeadersBarsAndHighlight(s, page); break;
    case CommandEnd::Nothing: break;
    case CommandEnd::EndScreen: return true;
  }
  return false;
}

}  // namespace

void CandidateScreen(Session& s) {
  SessionState& st = s.state;
  SmTableCheckWhileShown check(s);
  st.continueFromFound = false;
  s.console.SetCursorShape(CursorShape::Underline);
  s.console.SetCursorVisible(true);
  CandidatePage page;
  GoToFirstPage(page, HeldCandidates(st));
  DrawCandidateScreen(s, page);
  for (;;) {
    const Key key = s.keyboard.Wait();
    const int count = HeldCandidates(st);
    bool turned = false;
    if (key == keys::Enter && count > 0) {
      if (ChooseCandidate(s, page)) return;
    } else if ((key == keys::Up || key == keys::Down) && count > 1) {
      MoveBar(s, page, key == keys::Up);
    } else if (TurnPage(key, page, count, turned)) {
      if (turned)
        DrawCandidateScreen(s, page);
      else
        DrawHeadersBarsAndHighlight(s, page);
    } else if (CandidateCommand command = CommandOfKey(key); command != CandidateCommand::None) {
      ClearMessageRow(s);
      if (AfterCommand(s, RunCandidateCommand(s, command, page), page)) return;
    } else {
      DrawHeadersBarsAndHighlight(s, page);
    }
  }
}

}  // namespace tolvar
