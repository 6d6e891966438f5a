#include "sample/internal_standard_correction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "data/peak_codes.h"
#include "data/slot_table.h"
#include "data/typed_answer.h"
#include "files/read_phase_dialog.h"
#include "files/sample_file.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/file_name_loop.h"
#include "frame/input_file_name.h"
#include "frame/match_phase.h"
#include "frame/match_report.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "parameters/parameters_screen.h"
#include "sample/closest_line_correction.h"
#include "sample/linear_interpolation_correction.h"
#include "sample/normalise_slots.h"
#include "science/shell_sort.h"

namespace tolvar {

namespace {

constexpr int LinearMethod = 1;
constexpr int ClosestLineMethod = 2;
constexpr int SubtractForm = 1;
constexpr int IncludeForm = 3;
constexpr int NoSave = 4;

// Dialog results that leave without a phase.
constexpr int DialogQuit = 2;
constexpr int DialogEmpty = 5;

constexpr std::string_view MethodLines[] = {"    1- Linear Interpolation method.", "    2- Closest Line method.",
                                            "    3- Quit."};
constexpr std::string_view FormLines[] = {
    "    1- Save; Subtract (i-s) reflections.", "    2- Save; Delete (i-s) reflections.",
    "    3- Save; Include (i-s) reflections.", "    4- Do not Save."};
constexpr std::string_view Marks[2][3] = {
    {" / (i-s) Applied (1,1)", " / (i-s) Applied (1,2)", " / (i-s) Applied (1,3)"},
    {" / (i-s) Applied (2,1)", " / (i-s) Applied (2,2)", " / (i-s) Applied (2,3)"}};

PatternSlot& Slot(SessionState& st, int n) { return st.Slot(n); }

// A typed menu answer: the number when it is one of 1 to `last`, else 0.
int MenuNumber(double answer, int last) {
  const auto value = static_cast<float>(answer);
  for (int n = 1; n <= last; ++n)
    if (value == static_cast<float>(n)) return n;
  return 0;
}

// Step 2: the method, 1 or 2, or 0 for anything else.
int AskMethod(Session& s) {
  Console& console = s.console;
  PrintAt(console, 8, 1, "    Line Positions Internal-standard Correction by :", 15, 1);
  console.Locate(9, 1);
  console.Color(15, 1);
  for (std::string_view line : MethodLines) {
    std::string padded(line);
    padded.resize(52, ' ');
    console.PrintLine(padded);
  }
  console.Color(15, 4);
  const std::vector<double> answer = AskNumbers(console, s.keyboard, s.speaker,
                                                "    Input value corresponding to your choice :", PromptForm::Plain, 1);
  console.Color(15, 0);
  return MenuNumber(answer.front(), ClosestLineMethod);
}

// Step 4: the matching parameters, then the internal standard read into slot 1 at the sample's
// wavelength. False when no phase was read.
bool ReadInternalStandard(Session& s) {
  SessionState& st = s.state;
  showParametersScreen(s);
  const int result = ReadPhaseDialog(s, StandardSlot, 1, Slot(st, SampleSlot).Lamda);
  if (result == DialogQuit || result == DialogEmpty) return false;
  if (st.candidates.size() > 1) {
    st.candidates[1].phaseId = st.readPhaseCandidateId;
    st.candidates[1].title = st.readPhaseCandidateTitle;
  }
  return true;
}

void ShowNoMatchedLine(Session& s) {
  PrintAt(s.console, 23, 10, " No Matched Line Found ", 30, 4);
  s.speaker.Bell();
  Pause(s.clock, s.keyboard, 3, false);
}

// Step 7: the correction by the method chosen, then the internal standard matched again.
void Correct(Session& s, int method) {
  SessionState& st = s.state;
  if (method == LinearMethod && Slot(st, MatchedSampleSlot).Count() >= 2)
    LinearInterpolationCorrection(s);
  else
    ClosestLineCorrection(st);
  CopySlot(st, SampleSlot, AllLinesSlot);
  MatchPhase(st);
  ScaledMatchReport(s.console, s.state);
}

// Step 8: the save form, 1 to 4.
int AskSaveForm(Session& s) {
  Console& console = s.console;
  console.NewLine();
  console.Color(10, 0);
  for (std::string_view line : FormLines) console.PrintLine(line);
  console.NewLine();
  for (;;) {
    console.Color(11, 0);
    const std::vector<double> answer = AskNumbers(console, s.keyboard, s.speaker,
                                                  "Input value corresponding to your chose saving method ",
                                                  PromptForm::Question, 1);
    console.Color(15, 0);
    if (int form = MenuNumber(answer.front(), NoSave); form != 0) return form;
  }
}

// The name to save under, asked until it can be opened or does not exist yet.
std::string AskCorFileName(Session& s, int method) {
  SessionState& st = s.state;
  Console& console = s.console;
  console.NewLine();
  if (method == ClosestLineMethod) {
    console.Color(9, 0);
    console.Print("Input the file name : ");
    console.Color(15, 0);
  }
  return AskFileNameToWrite(s, [&] {
    PrintAt(console, 25, 1, "Input the file name : ", 9, 0);
    return InputFileName(s, Slot(st, SampleSlot).fileName, ".COR", FieldAny, 30, 11, 0);
  });
}

// Back to the intensities as measured: the normalisation's scale is undone.
void UndoNormalisation(PatternSlot& sample) {
  // A scale that is no number to divide by was never set by a normalisation.
  if (!(sample.scale > 0) || !std::isfinite(sample.scale)) return;
  sample.scale = 1 / sample.scale;
  for (std::size_t i = 1; i <= HeldLines(sample); ++i) sample.lines[i].intensity *= sample.scale;
}

void SaveCorrected(Session& s, int method, int form) {
  SessionState& st = s.state;
  const std::string name = AskCorFileName(s, method);
  const std::string oldMark = st.appliedMark, oldName = st.corFileName;
  st.corFileName = name;
  st.appliedMark.assign(1, 'Y');  // (a plain "Y" trips a false -Wrestrict in GCC 12)
  const int from = form == IncludeForm ? AllLinesSlot : UnmatchedSampleSlot;
  PatternSlot& saved = Slot(st, from);
  saved.fileName = name;
  saved.title += AppliedMark(method, form);
  if (form == SubtractForm) SubtractInternalStandard(st);
  CopySlot(st, from, SampleSlot);
  // The residual lines of "Subtract" stand after the others: a sample is written in decreasing d.
  PatternSlot& corrected = Slot(st, SampleSlot);
  ShellSort(corrected.lines, corrected.Count(), &PatternLine::d, SortDirection::Descending);
  UndoNormalisation(Slot(st, SampleSlot));
  const int code = WriteSampleFile(s, SampleSlot, name);
  // The menu must not name a correction file that was not written.
  if (code != 0) {
    st.appliedMark = oldMark;
    st.corFileName = oldName;
  }
  HoldWriteFailure(s, code);
}

// A data base chosen in the dialog becomes the standards file of the parameter set.
void KeepStandardsFile(SessionState& st) {
  st.standardsFileName = Slot(st, StandardSlot).fileName;
  st.parameters.standardsFileName = st.standardsFileName;
}

}  // namespace

std::string_view AppliedMark(int method, int form) {
  if (method < 1 || method > 2 || form < 1 || form > 3) return {};
  return Marks[method - 1][form - 1];
}

void SubtractInternalStandard(SessionState& st) {
  PatternSlot& rest = Slot(st, UnmatchedSampleSlot);
  PatternSlot& matched = Slot(st, MatchedSampleSlot);
  const PatternSlot& standard = Slot(st, MatchedStandardSlot);
  const MatchFigures& m = st.match;
  const std::size_t pairs = std::min(HeldLines(matched), HeldLines(standard));
  std::size_t kept = HeldLines(rest);
  for (std::size_t k = 1; k <= pairs; ++k) {
    PatternLine& sampleLine = matched.lines[k];
    const float excess = sampleLine.intensity - standard.lines[k].intensity;
    if (!(excess > m.IEW)) continue;
    if (rest.lines.size() < kept + 2) rest.lines.resize(kept + 2);
    PatternLine& line = rest.lines[++kept];
    line.d = sampleLine.d;
    line.theta = sampleLine.theta;
    line.intensity = excess / m.K;
    line.code = 0;
    sampleLine.intensity = standard.lines[k].intensity;
  }
  rest.count = static_cast<float>(kept);
}

void InternalStandardCorrection(Session& s) {
  SessionState& st = s.state;
  if (Slot(st, SampleSlot).Count() == 0) {
    st.saveMark = false;
    KeepStandardsFile(st);
    return;
  }
  Slot(st, StandardSlot).fileName = st.standardsFileName;
  const int method = AskMethod(s);
  if (method == 0) {
    st.correctionMark = false;
    return;
  }
  if (!ReadInternalStandard(s)) {
    st.saveMark = false;
    return;
  }
  NormaliseSlots(st, SampleSlot, SampleSlot);
  MatchReport(s.console, s.state);
  if (Slot(st, MatchedSampleSlot).Count() == 0) {
    ShowNoMatchedLine(s);
    return;
  }
  Correct(s, method);
  if (int form = AskSaveForm(s); form != NoSave) SaveCorrected(s, method, form);
  for (int slot : {StandardSlot, SampleSlot}) {
    AssignPeakCodes(st, slot);
    PhaseListing(s.console, s.state, slot, slot);
  }
  // The sample menu is drawn over the screen next: the listings stay until a key is pressed.
  s.console.NewLine();
  s.console.Color(3, 0);
  s.console.PrintLine("Press any key to continue.....");
  s.console.Color(15, 0);
  s.keyboard.Wait();
  KeepStandardsFile(st);
}

}  // namespace tolvar
