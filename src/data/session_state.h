// The program-wide state that every screen and procedure works on: the pattern slots, the
// parameter set, the candidate table and found phases, the figures of the last match and search,
// and the hooks through which an identification reaches its screens. The platform the program runs
// on is not in it: frame/session.h pairs the two.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "data/candidate.h"
#include "data/found_phase.h"
#include "data/identification_screens.h"
#include "data/item_table.h"
#include "data/match_figures.h"
#include "data/merged_line.h"
#include "data/parameter_set.h"
#include "data/pattern_slot.h"
#include "data/phase_source.h"
#include "data/scanned_sample.h"
#include "platform/files.h"

namespace tolvar {

// How file failures are handled at the moment.
enum class FileRule { Report, Quiet };

inline constexpr int MaxSelectable = 7;

struct Session;
class SearchReport;

struct SessionState {
  // Capacities, fixed at start-up.
  int MaxLines = 140;
  int CandidateCapacity = 0;

  std::array<PatternSlot, SlotCount + 1> slots;  // named in data/slot_table.h
  PatternSlot& Slot(int n) {
    assert(n >= 0 && n <= SlotCount);
    return slots[static_cast<std::size_t>(n)];
  }
  const PatternSlot& Slot(int n) const {
    assert(n >= 0 && n <= SlotCount);
    return slots[static_cast<std::size_t>(n)];
  }

  ParameterSet parameters;
  ItemTable parameterTable = ItemTable(21);  // the parameter set as label and value texts, 1..20
  std::string searchElements;                // the element list the data base search filters with
  bool parametersAdapted = false;
  bool autoSaveParameters = false;

  // Marks and names of the two menu bars.
  bool inputMark = false;
  bool phaseMark = false;
  bool normaliseMark = false;
  bool saveMark = false;
  bool printMark = false;
  bool correctionMark = false;
  std::string appliedMark;
  std::string menuSampleName;
  std::string corFileName;
  std::string savedFileName;
  std::string printFileName;
  std::string standardsFileName;
  int taskChoice = 0;
  int procedureChoice = 0;

  // File-error handling.
  int lastFileError = 0;
  FileRule fileRule = FileRule::Report;

  // Files the user named as input during the run (frame/user_inputs.h), and the ".CAN" and ".DB1"
  // working files made for the samples identified (frame/working_files.h).
  std::vector<std::string> userInputs;
  std::vector<std::string> workingFiles;
  // Scans named as the sample in this run, by the name given: their lines are read from here.
  std::map<std::string, ScannedSample, std::less<>> scannedSamples;

  // Field editor.
  bool insertMode = false;

  // Axis unit of the Edit/Diffract screen: 1 two-theta, 2 d-spacing.
  int plotUnit = 1;
  // The screen's plot space and the plotter's, stored by every plot screen on entry.
  float plotXMax = 0;
  float plotYMax = 0;
  float plotterXMax = 0;
  float plotterYMax = 0;
  std::string lastPlotFileName;  // the ".HPM" file the S-M table plot wrote last

  // Reading a phase by its PhaseID.
  std::string lastPhaseId;
  bool phaseDialogQuit = false;
  // Where the phase dialog leaves the PhaseID (8 characters) and title (20) of the phase it read,
  // for the candidate entry its caller chose.
  std::string readPhaseCandidateId;
  std::string readPhaseCandidateTitle;
  // Asked by the phase dialog before it searches: 1 go on, 2 input another phase, 3 quit. The
  // candidate table answers it once it exists; until then every phase may be read.
  std::function<int(std::string_view phaseId)> smTableCheck = [](std::string_view) { return 1; };
  // d and intensity of the three strongest lines of the pattern last given peak codes.
  std::array<float, 3> highPeakD{};
  std::array<float, 3> highPeakIntensity{};

  // Identification state.
  bool dbExhausted = false;
  int maxUsedCandidatesWorking = 0;
  BinaryFile zdata;
  long zdataEnd = 0;  // size of "ZDATA.BIN" in bytes; the next record goes at zdataEnd + 1

  // The candidate table (1-based, sized CandidateCapacity + 1 at start-up), the found phases, and
  // the PhaseIDs last saved to "TOLVAR.CON".
  std::vector<Candidate> candidates;
  int candidateCount = 0;
  FoundPhaseList foundPhases;
  std::vector<std::string> savedFoundIds;
  int nMatch = 0;              // when above 0, candidates are matched with their nMatch strongest lines
  int showSmTableRequest = 0;  // 1 show the candidate screen again, 2 search again at once

  // How much of the measured pattern the found phases leave unexplained (1 at the start).
  float remainingIntensity = 1;
  float rAll = 1;
  float rAssigned = 1;

  // Search figures of this identification.
  int phasesSearched = 0;
  float phasesMatched = 0;
  int candidateTotal = 0;
  float searchTime = 0;  // whole seconds

  // The data base search and the identification procedures. The search marker stays empty until
  // the first pass of an identification has run (the next pass then runs the setup first).
  std::string searchMarker;
  bool continueFromFound = false;  // the next pass reads "TOLVAR.CON" first
  bool escPressed = false;         // the last pass was stopped with Esc
  float passStart = 0;             // clock reading when the pass began to read
  float firstD = 0;                // first d of the phase last read, as its record gives it
  std::vector<std::string> sampleElementList;  // at most 20 symbols from the sample's elements
  PhaseSource database;            // the standards data base, open from one pass to the next
  int currentSn = 0;               // the candidate being worked on
  float problemTime = 0;           // seconds of the passes and automatic identification
  // The parts of an identification that are screens: the setup (sample and data base choice,
  // the parameters screen) that the first pass runs, and the match report shown when a phase is
  // accepted. An empty hook does nothing.
  std::function<void(Session&)> startIdentification;
  std::function<void(Session&)> acceptanceReport;
  // The screens of an identification that are built apart from the candidate screen (the
  // plots, the quantification screen, the procedure a new search runs); an empty hook shows
  // nothing.
  IdentificationScreens identificationScreens;
  // Where a run without a screen (a command) collects what the search and the file steps around
  // it report; while it is empty the screen shows them.
  SearchReport* searchReport = nullptr;

  // Line matching: the figures of the last match, its one-shot controls and its work list
  // (1-based, sized by the first match).
  MatchFigures match;
  // Per matched pair k (1-based, in the order of slots 4 and 8) of the last match report: d and
  // 2-theta (radians) of the standard line minus those of the sample line.
  std::vector<float> dDelta;
  std::vector<float> tthDelta;
  bool keepScale = false;
  bool fixedIewOnce = false;
  MatchWork matchWork;
};

}  // namespace tolvar
