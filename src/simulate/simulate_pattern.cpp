/*
 * Leads the user from a phase count to a finished powder pattern: parameters first, then the
 * number of phases, their file names and PhaseIDs, the reading of each phase, and the weighting
 * table. The answers collect in one SimulationTable, while the lines go into the session's pattern
 * slots under the same index. The order matters, because reading needs the names already in the
 * table, and the wt% column needs the ISF% and RIR that reading fills in. Leaving the table
 * without a pattern sets the standard slot's count to 0.
 */
#include "simulate/simulate_pattern.h"

#include <cmath>
#include <string>

#include "data/number_format.h"
#include "data/replace_extension.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "data/typed_answer.h"
#include "files/read_phase_dialog.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/input_file_name.h"
#include "frame/session.h"
#include "parameters/parameters_screen.h"
#include "science/element_list.h"
#include "simulate/simulation_table_screen.h"

namespace tolvar {

namespace {

constexpr float SimulationWindow = 0.005f;
constexpr float SimulationLamda = 1.5418f;
constexpr int DirectSearch = 7;
constexpr int ResultQuit = 2;
constexpr int ResultEmpty = 5;
constexpr std::string_view Heading = "  Simulate Powder Diffraction  ";

void DrawHeading(Session& s) {
  s.console.Color(15, 0);
  s.console.Cls();
  PrintAt(s.console, 2, 25, Heading, 10, 4);
  s.console.NewLine();
}

std::string TrimRight(std::string_view text) {
  const std::size_t last = text.find_last_not_of(' ');
  return std::string(last == std::string_view::npos ? std::string_view() : text.substr(0, last + 1));
}

}  // namespace

int AskPhaseCount(Session& s) {
  for (;;) {
    DrawHeading(s);
    PrintAt(s.console, 3, 1, " No. of Phases to be Simulated =", 10, 0);
    int type = FieldSignedNumeric;
    const FieldResult answer = FieldEditor(s, "", type, 3, s.console.CursorCol(), 15, 14, 0);
    const double n = std::nearbyint(TextToNumber(answer.text));
    // Rounding comes before the range test: 0.4 becomes 0 and ends the dialogue, 7.4 becomes 7 and
    // is accepted, 7.6 becomes 8 and is asked again.
    if (n < 1) return 0;
    if (n <= MaxSimulatedPhases) return static_cast<int>(n);
  }
}

void AskPhaseSources(Session& s, SimulationTable& table) {
  Console& console = s.console;
  PrintAt(console, 6, 1, " No.      Standards Data File Name                                PhaseID       ", 11, 1);
  std::string previous(TrimBlanks(s.state.standardsFileName));
  ProtectFiles(s, FileRule::Report);
  for (int i = 1; i <= table.n; ++i) {
    const int row = 6 + i;
    PrintAt(console, row, 1, std::to_string(i), 14, 0);
    console.Locate(row, 11);
    previous = InputFileName(s, previous, FileExtension(previous), FieldAny, 30, 14, 0);
    table[i].fileName = previous;
    std::string id;
    // A blank PhaseID is asked again on the same row, since an empty one later marks a phase that
    // was not found.
    while (id.empty()) {
      console.Locate(row, 65);
      console.Color(14, 0);
      id = std::string(TrimBlanks(ReadAnswerLine(console, s.keyboard, s.speaker)));
    }
    table[i].phaseId = id;
    console.Color(15, 0);
  }
  UnprotectFiles(s);
}

void ReadSimulatedPhases(Session& s, SimulationTable& table) {
  SessionState& st = s.state;
  table.elements.clear();
  table.title.clear();
  for (int i = 1; i <= table.n; ++i) {
    SimulatedPhase& phase = table[i];
    PatternSlot& slot = st.Slot(i);
    st.lastPhaseId = phase.phaseId;
    slot.fileName = phase.fileName;
    const int result = ReadPhaseDialog(s, i, DirectSearch, SimulationLamda);
    if (result == ResultQuit || result == ResultEmpty) {
      // The phase keeps its row, so the phases after it still match their slots. The zero count
      // drops lines the slot may hold from earlier use, and the zero ISF% gives the phase no
      // weight in the table.
      slot.count = 0;
      phase.isfPercent = phase.rir = 0;
      phase.phaseId.clear();
      continue;
    }
    // The dialog may have been given another PhaseID after the first was not found.
    phase.phaseId = st.lastPhaseId;
    phase.isfPercent = 100;
    phase.rir = slot.rir;
    table.title += phase.phaseId + " / ";
    table.elements += TrimRight(slot.elements) + " ";
  }
  std::string elements = table.elements;  // the parser rewrites the text it is given
  ParseElements(st.sampleElementList, elements);
}

void simulatePattern(Session& s) {
  SessionState& st = s.state;
  // Set ahead of the parameters screen; set after it, this would overwrite a window entered there.
  st.parameters.dErrorWindow = SimulationWindow;
  st.parametersAdapted = true;
  showParametersScreen(s);

  SimulationTable table;
  table.n = AskPhaseCount(s);
  if (table.n < 1) return;
  AskPhaseSources(s, table);
  ReadSimulatedPhases(s, table);
  WtFromIsf(table);
  if (!RunSimulationTable(s, table)) st.slots[StandardSlot].count = 0;
}

}  // namespace tolvar
