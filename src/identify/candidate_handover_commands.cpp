/*
 * Carries out the commands that leave the candidate list for another step or screen. The returned
 * CommandEnd tells the screen whether to redraw or to end, and on ending currentSn says why: 0 to
 * search on, -1 to finish the procedure. AutoIdentify serves both Search and Identify, and
 * Identify goes on through ConcludeCommand. The plot and the quantification are hooks in the state
 * that may be unset.
 */
#include "identify/candidate_handover_commands.h"

#include <string>

#include "data/slot_table.h"
#include "files/read_phase_dialog.h"
#include "frame/paint_rows.h"
#include "frame/session.h"
#include "identify/add_phase_candidate.h"
#include "identify/auto_identify.h"
#include "identify/candidate_screen_layout.h"
#include "identify/candidate_table_counts.h"
#include "science/quantification.h"
#include "identify/remaining_stats.h"
#include "identify/search_restart.h"

namespace tolvar {

namespace {

constexpr int MessageSeconds = 3;
constexpr int PhaseDialogMenuMode = 1;
constexpr int DialogPhaseRead = 1;
constexpr int DialogEmptyPhaseId = 5;
constexpr int QuestionRow = 20;

// An extended key may share its code with a letter, so it does not count as Yes.
bool IsYes(Key key) { return !key.extended && (key.code == 'Y' || key.code == 'y'); }

// Two lines of a message from row 16, column 2, in 15 on 1, for three seconds.
void ShowRefusal(Session& s, const char* first, const char* second) {
  PrintAt(s.console, MessageRow, 2, first, 15, 1);
  PrintAt(s.console, PromptRow, 2, second, 15, 1);
  Pause(s.clock, s.keyboard, MessageSeconds, false);
}

void ClearDialogRows(Session& s) { PaintRows(s.console, MessageRow, 1, QuestionRow, 15, 0, LeftPartWidth); }

}  // namespace

CommandEnd InsertPhaseCommand(Session& s) {
  SessionState& st = s.state;
  // Both conditions are taken before the dialog: the messages say why Ins did nothing.
  const bool full = st.candidateCount >= st.CandidateCapacity;
  const bool searchedToEnd = st.dbExhausted;
  if (!full && searchedToEnd) {
    st.currentSn = st.candidateCount + 1;
    const float sampleLamda = st.slots[SampleSlot].Lamda;
    const int result = ReadPhaseDialog(s, 1, PhaseDialogMenuMode, sampleLamda);
    // Slot 2 keeps its own Lamda whatever the dialog did to it.
    st.slots[SampleSlot].Lamda = sampleLamda;
    if (result == DialogEmptyPhaseId) {
      RestartSearch(s);
      // The procedure this screen was called from ends with the one the restart ran.
      st.currentSn = -1;
      return CommandEnd::EndScreen;
    }
    if (result == DialogPhaseRead) AddPhaseCandidate(s);
  }
  // Uses the value from before the dialog: a phase that has just taken the last place must not be
  // followed by this refusal. A full table that is not searched to the end gets both messages in
  // turn.
  if (full) ShowRefusal(s, " You can not Add any Phases. Unless ", " you delete some Phases.            ");
  if (!searchedToEnd)
    ShowRefusal(s, " You can not Add any Phases. Unless    ", " you Searched the DataBase to the END. ");
  return CommandEnd::FirstPage;
}

CommandEnd SearchCommand(Session& s) {
  SessionState& st = s.state;
  if (st.dbExhausted) return CommandEnd::Redraw;
  HighlightCommandLabel(s, CandidateCommand::Search);
  PrintAt(s.console, PromptRow, 1, " Select the most propable pesent phases, before", 15, 1);
  PrintAt(s.console, PromptRow + 1, 1, " you continue the search.                      ", 15, 1);
  ShowPrompt(s, QuestionRow, " Do you like to continue the Search (Y/N) ? ");
  if (!IsYes(s.keyboard.Wait())) {
    PrintAt(s.console, PromptRow, 1, std::string(LeftPartWidth, ' '), 15, 0);
    return CommandEnd::Redraw;
  }
  ClearDialogRows(s);
  // dbExhausted is false here, so the AG threshold is 0 and a candidate passes on its matched
  // lines, its 3hp sum and the lines that remain.
  AutoIdentify(s);
  ClearDialogRows(s);
  // Comes after AutoIdentify so that the phases it accepted are carried along.
  CarryFoundPhases(s);
  st.currentSn = 0;
  return CommandEnd::EndScreen;
}

CommandEnd ConcludeCommand(Session& s) {
  SessionState& st = s.state;
  if (FoundPhaseCount(st) == 0) return CommandEnd::Redraw;
  AdiabaticWeights(st.foundPhases);
  RemainingStatsForReport(st);
  if (st.identificationScreens.smTablePlot) st.identificationScreens.smTablePlot(s);
  // Drops a request still set after the plot, which QuantifyCommand would otherwise act on.
  st.showSmTableRequest = 0;
  return CommandEnd::Redraw;
}

CommandEnd IdentifyCommand(Session& s) {
  s.state.currentSn = 0;
  AutoIdentify(s);
  // When the automatic run leaves no found phase, this only redraws.
  return ConcludeCommand(s);
}

CommandEnd QuantifyCommand(Session& s, CandidateCommand command) {
  SessionState& st = s.state;
  // Exit goes on without found phases; only Quantify needs them.
  if (command == CandidateCommand::Quantify && FoundPhaseCount(st) == 0) return CommandEnd::Redraw;
  if (st.identificationScreens.quantify) st.identificationScreens.quantify(s);
  if (st.showSmTableRequest == 1) {
    // The request is used up here, so that the next Quantify or Exit can end the screen.
    st.showSmTableRequest = 0;
    return CommandEnd::Redraw;
  }
  st.currentSn = -1;
  return CommandEnd::EndScreen;
}

}  // namespace tolvar
