#include "identify/prepare_identification.h"

#include <functional>

#include "data/parameter_table.h"
#include "data/slot_table.h"
#include "files/parameter_file.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "frame/output_file_dialog.h"
#include "frame/session.h"
#include "frame/user_inputs.h"
#include "frame/working_files.h"
#include "frame/workspace.h"
#include "identify/found_phase_store.h"
#include "science/element_list.h"
#include "science/shell_sort.h"

namespace tolvar {

namespace {

constexpr int ManualProcedure = 1;

PatternSlot& Slot(SessionState& st, int n) { return st.Slot(n); }

// The strongest line becomes 100 and scale keeps the factor; nothing happens after a file
// failure or for a pattern without intensity.
void Normalise(SessionState& st, PatternSlot& slot) {
  if (st.lastFileError != 0 || slot.Count() == 0) return;
  float largest = slot.lines[1].intensity;
  for (int i = 1; i <= slot.Count(); ++i)
    largest = std::max(largest, slot.Line(i).intensity);
  if (!(largest > 0)) return;
  slot.maxIntensity = largest;
  slot.scale = 100 / largest;
  for (int i = 1; i <= slot.Count(); ++i) {
    PatternLine& line = slot.Line(i);
    line.intensity = line.intensity * slot.scale;
  }
}

void SortByD(PatternSlot& slot) { ShellSort(slot.lines, slot.Count(), &PatternLine::d, SortDirection::Descending); }

// What the input data screen does once the names are chosen.
bool ReadInputs(Workspace s, std::string_view sampleFile, std::string_view database) {
  SessionState& st = s.state;
  PatternSlot& standard = Slot(st, StandardSlot);
  standard.fileName = standard.id = std::string(database);
  standard.kind = StandardSlot;
  standard.status = "O";
  PatternSlot& sample = Slot(st, SampleSlot);
  sample.fileName = sample.id = std::string(sampleFile);
  sample.kind = SampleSlot;
  sample.status = "O";
  st.lastFileError = 0;
  ProtectFiles(s, FileRule::Report);
  ReadSampleFile(s, SampleSlot, sampleFile);
  UnprotectFiles(s);
  if (sample.Count() == 0 || sample.lines[1].d == 0 || sample.lines[1].intensity == 0) {
    if (s.screen) PrintAt(s.screen->console, 23, 14, "File Formatt is InCorrect", 14, 4);
    return false;
  }
  NoteUserInput(st, database);
  // The candidate data base of an earlier identification of this sample goes.
  const std::string candidateBase = SampleWorkingFile(st, ".DB1");
  ProtectFiles(s, FileRule::Quiet);
  if (MayUseWorkingFile(s, candidateBase)) FileStep(s, {candidateBase, "", ""}, [&] { return s.files.Delete(candidateBase); });
  UnprotectFiles(s);
  return true;
}

// What the parameters screen does when it is entered and left without an edit.
void SetParameters(Workspace s, const std::string* parameterFile) {
  SessionState& st = s.state;
  st.lastFileError = 0;
  buildTable(st);
  if (parameterFile) {
    readSampleParameters(s, *parameterFile);
    parseTable(st);
    st.parametersAdapted = true;
  } else if (!st.parametersAdapted) {
    adaptToSample(st);
  } else {
    parseTable(st);
  }
}

// The sample read again through the d range and the backgrounds just set; its elements text
// (perhaps edited on the parameters screen) stays.
void ReadSampleAgain(Workspace s) {
  SessionState& st = s.state;
  const std::string elements = Slot(st, SampleSlot).elements;
  const std::string majorElements = st.parameters.sampleMajorElements;
  const std::string fileName = Slot(st, SampleSlot).fileName;
  ProtectFiles(s, FileRule::Report);
  ReadSampleFile(s, SampleSlot, fileName);
  UnprotectFiles(s);
  Slot(st, SampleSlot).elements = elements;
  st.parameters.sampleMajorElements = majorElements;
}

}  // namespace

void PrepareLoadedSample(Workspace s, const std::function<void()>& setParameters) {
  SessionState& st = s.state;
  const bool manual = st.procedureChoice == ManualProcedure;
  PatternSlot& sample = Slot(st, SampleSlot);
  if (manual) SortByD(sample);
  if (sample.status == "N") {
    ProtectFiles(s, FileRule::Report);
    const int code = WriteSampleFile(s, SampleSlot, sample.fileName);
    UnprotectFiles(s);
    // The parameters screen is drawn next: a failed write of typed data must be read first.
    if (s.screen) HoldWriteFailure(*s.screen, code);
  }
  Normalise(st, sample);
  CopySlot(st, SampleSlot, LoadedSampleSlot);

  const float window = st.parameters.dErrorWindow;
  st.parameters.workingDMinimum = sample.Line(sample.Count()).d - window;
  st.parameters.workingDMaximum = sample.lines[1].d + window;
  if (setParameters) setParameters();

  if (!manual) ParseElements(st.sampleElementList, sample.elements);
  ReadSampleAgain(s);
  if (manual) {
    StoreMeasuredPattern(st);
    return;
  }
  Normalise(st, sample);
  SortByD(sample);
  // Every pass starts again from slot 7: it takes the sample as the d range and the background
  // let it be read, keeping the elements it was loaded with (F2 of the parameters screen).
  const std::string loadedElements = Slot(st, LoadedSampleSlot).elements;
  CopySlot(st, SampleSlot, LoadedSampleSlot);
  Slot(st, LoadedSampleSlot).elements = loadedElements;
  ProtectFiles(s, FileRule::Report);
  const std::string& database = Slot(st, StandardSlot).fileName;
  FileStep(s, {database, "", ""}, [&] { return st.database.Open(s.files, database); });
  UnprotectFiles(s);
}

bool PrepareIdentification(Workspace s, std::string_view sampleFile, std::string_view database,
                           const std::string* parameterFile) {
  if (!ReadInputs(s, sampleFile, database)) return false;
  PrepareLoadedSample(s, [s, parameterFile] { SetParameters(s, parameterFile); });
  return true;
}

}  // namespace tolvar
