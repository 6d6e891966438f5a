#include "identify/candidate_commands.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "data/typed_answer.h"
#include "files/load_candidate.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/candidate_handover_commands.h"
#include "identify/candidate_screen_layout.h"
#include "identify/candidate_table_counts.h"
#include "identify/rebuild_remaining.h"
#include "identify/reevaluate_candidates.h"
#include "identify/remaining_stats.h"
#include "identify/sort_column_chooser.h"
#include "parameters/parameters_screen.h"

namespace tolvar {

namespace {

constexpr int MessageSeconds = 3;

int UpperCode(Key key) {
  if (key.extended || key.code < 0 || key.code >= 256) return 0;
  return std::toupper(key.code);
}

bool IsYes(Key key) { return UpperCode(key) == 'Y'; }

// The commands that act on a candidate do nothing on an empty table.
bool NeedsCandidates(CandidateCommand command) {
  switch (command) {
    case CandidateCommand::Delete:
    case CandidateCommand::SortDown:
    case CandidateCommand::SortUp:
    case CandidateCommand::Match1:
    case CandidateCommand::Match2:
    case CandidateCommand::MatchGraph: return true;
    default: return false;
  }
}

void RemoveCandidate(SessionState& st, int sn) {
  const int count = HeldCandidates(st);
  auto first = st.candidates.begin() + sn;
  std::move(first + 1, st.candidates.begin() + count + 1, first);
  st.candidateCount = count - 1;
}

CommandEnd DeleteCandidate(Session& s) {
  SessionState& st = s.state;
  const int sn = st.currentSn;
  if (sn < 1 || sn > HeldCandidates(st)) return CommandEnd::FirstPage;
  if (FoundPhaseNumber(st.foundPhases, st.candidates[static_cast<std::size_t>(sn)].phaseId) > 0) {
    PrintAt(s.console, MessageRow, 1, "found Phase can not be deleted", 15, 1);
    Pause(s.clock, s.keyboard, MessageSeconds, false);
    return CommandEnd::FirstPage;
  }
  ShowPrompt(s, PromptRow, "Do you like to delete SN =" + NumberItem(sn) + "(Y/N) ?");
  if (IsYes(s.keyboard.Wait())) RemoveCandidate(st, sn);
  return CommandEnd::FirstPage;
}

// F5 and F6: the table sorted by the column the user chooses.
CommandEnd SortTable(Session& s, CandidateCommand command) {
  HighlightCommandLabel(s, command);
  const int column = ChooseSortColumn(s);
  if (column == 0) return CommandEnd::HeadersBarsBar;
  SortCandidates(s.state, column, command == CandidateCommand::SortDown);
  return CommandEnd::FirstPage;
}

// The highlighted candidate matched against the whole sample (slot 7); the remaining lines are put
// back afterwards. Leaves the match in slots 1, 3, 4, 6, 8 and the figures.
template <typename Then>
void MatchWithWholeSample(Session& s, Then then) {
  SessionState& st = s.state;
  PatternSlot remaining = st.slots[SampleSlot];
  CopySlot(st, LoadedSampleSlot, SampleSlot);
  LoadCandidate(s, st.currentSn, 1);
  MatchPhase(st);
  then();
  st.slots[SampleSlot] = std::move(remaining);
}

void ShowMatchFigures(Session& s, int row) {
  const SessionState& st = s.state;
  const MatchFigures& m = st.match;
  const PatternSlot& standard = st.slots[MatchedStandardSlot];
  const RowFigures figures{.position = static_cast<float>(st.currentSn), .ag = m.AG, .k = m.K, .rPct = m.Rpct,
                           .mdDel = m.MdDEL, .mat = m.MAT, .mis = m.MIS, .s3hp = m.S3hp,
                           .phaseId = standard.id, .title = standard.title};
  std::string text;
  for (const std::string& piece : RowPieces(figures)) text += piece;
  Console& con = s.console;
  PrintAt(con, row, 1, std::string(80, ' '), 7, 7);
  con.Locate(row, 1);
  con.Color(0, 7);
  con.Print(text.substr(0, 80));
  con.Color(15, 0);
  if (row != MatchRow2) con.NewLine();  // a line end on row 24 would scroll the screen
}

// "match 1" and "match 2": the figures go to row 23 or 24 and the list stays, so that two
// candidates can be compared.
CommandEnd MatchToRow(Session& s, const CandidatePage& page, int row) {
  DrawCandidateRow(s, page, s.state.currentSn, false);
  MatchWithWholeSample(s, [&] { ShowMatchFigures(s, row); });
  return CommandEnd::Nothing;
}

CommandEnd ShowMatchGraph(Session& s) {
  MatchWithWholeSample(s, [&] {
    // Only looked at here: a decision is carried out when a candidate is chosen with Enter.
    if (s.state.identificationScreens.matchGraph) s.state.identificationScreens.matchGraph(s);
  });
  return CommandEnd::Redraw;
}

void RestoreAll(Session& s) {
  SessionState& st = s.state;
  showPleaseWait(s);
  st.foundPhases.n = 0;
  const std::string elements = st.slots[SampleSlot].elements;
  CopySlot(st, LoadedSampleSlot, SampleSlot);
  st.slots[SampleSlot].elements = elements;
  // The whole sample remains again: the statistics, and with them the threshold of the
  // automatic identification, must say so.
  RemainingStats(st);
  ReevaluateCandidates(s);
}

void ShowOutOfList(Session& s, int v) {
  PrintAt(s.console, MessageRow, 1, "SN= " + NumberItem(v) + " is out of the found phases list        ", 14, 4);
}

// F4: one found phase, or all of them, leaves the list and its lines come back.
CommandEnd Restore(Session& s, const CandidatePage& page) {
  SessionState& st = s.state;
  if (FoundPhaseCount(st) == 0) return CommandEnd::Redraw;
  DrawCandidateRow(s, page, st.currentSn, false);
  HighlightCommandLabel(s, CandidateCommand::Restore);
  for (;;) {
    ShowPrompt(s, PromptRow, " SN to restore found phase OR A to restore All?");
    const Key key = s.keyboard.Wait();
    if (key == keys::Enter || key == keys::Esc) return CommandEnd::Redraw;
    const int c = UpperCode(key);
    if (c == 'A') {
      RestoreAll(s);
      return CommandEnd::FirstPage;
    }
    if (c < '0' || c > '9') continue;
    const int v = c - '0';
    if (v >= 1 && v <= FoundPhaseCount(st)) {
      ClearMessageRow(s);
      showPleaseWait(s);
      RebuildRemaining(s, v);
      return CommandEnd::FirstPage;
    }
    ShowOutOfList(s, v);
  }
}

// A typed number as the 16-bit integer nMatch is kept in: rounded, halves to even.
int ShortInteger(double value) {
  if (std::isnan(value)) return 0;
  const double rounded = std::nearbyint(value);
  return static_cast<int>(
      std::clamp(rounded, double{std::numeric_limits<short>::min()}, double{std::numeric_limits<short>::max()}));
}

// F10: candidates matched with their nMatch strongest lines only (0: all lines).
CommandEnd SetNMatch(Session& s) {
  SessionState& st = s.state;
  HighlightCommandLabel(s, CandidateCommand::NMatch);
  ShowPrompt(s, PromptRow, "");
  s.console.Locate(PromptRow, 1);
  s.console.Color(15, 4);
  const std::vector<double> answer =
      AskNumbers(s.console, s.keyboard, s.speaker, " Input No. of Lines To Be Matched ", PromptForm::Question, 1);
  s.console.Color(15, 0);
  st.nMatch = ShortInteger(answer.empty() ? 0 : answer[0]);
  showPleaseWait(s);
  ReevaluateCandidates(s);
  return CommandEnd::FirstPage;
}

}  // namespace

CommandEnd RunCandidateCommand(Session& s, CandidateCommand command, const CandidatePage& page) {
  if (NeedsCandidates(command) && HeldCandidates(s.state) == 0) return CommandEnd::FirstPage;
  switch (command) {
    case CandidateCommand::Insert: return InsertPhaseCommand(s);
    case CandidateCommand::Delete: return DeleteCandidate(s);
    case CandidateCommand::Identify: return IdentifyCommand(s);
    case CandidateCommand::Quantify:
    case CandidateCommand::Exit: return QuantifyCommand(s, command);
    case CandidateCommand::Conclude: return ConcludeCommand(s);
    case CandidateCommand::Restore: return Restore(s, page);
    case CandidateCommand::SortDown:
    case CandidateCommand::SortUp: return SortTable(s, command);
    case CandidateCommand::Match1: return MatchToRow(s, page, MatchRow1);
    case CandidateCommand::Match2: return MatchToRow(s, page, MatchRow2);
    case CandidateCommand::MatchGraph: return ShowMatchGraph(s);
    case CandidateCommand::NMatch: return SetNMatch(s);
    case CandidateCommand::Parameters: showParametersScreen(s); return CommandEnd::Redraw;
    case CandidateCommand::Search: return SearchCommand(s);
    case CandidateCommand::None: break;
  }
  return CommandEnd::HeadersBarsBar;
}

}  // namespace tolvar
