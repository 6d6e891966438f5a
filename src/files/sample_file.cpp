/*
 * Moves sample data between a text file and a session slot. ReadSampleFile opens the source, has
 * it parsed into the slot under the session's limits and reports a failure; WriteSampleFile builds
 * the whole text first and then writes it. Both leave at once when the slot number is out of
 * range.
 */
#include "files/sample_file.h"

#include <string>

#include "files/read_failure_report.h"
#include "frame/file_errors.h"
#include "frame/user_inputs.h"
#include "frame/workspace.h"
#include "platform/file_error_codes.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace tolvar {

namespace {

// Slot 0 and slot SlotCount both count as valid.
bool IsSlot(int n) { return n >= 0 && n <= SlotCount; }

SampleLimits SampleLimitsOf(const SessionState& st) {
  const ParameterSet& parameters = st.parameters;
  return {st.MaxLines, parameters.dMinimum, parameters.dMaximum, parameters.sampleIntensityBackground};
}

}  // namespace

void ReadSampleFile(Workspace s, int slot, std::string_view fileName) {
  if (!IsSlot(slot)) return;
  PatternSlot& p = s.state.Slot(slot);
  p.fileName = std::string(fileName);
  if (slot == 2) s.state.parameters.sampleFileName = p.fileName;
  InputFile file;
  // A scan taken as the sample: its found lines, as the sample file they would make.
  const auto scanned = s.state.scannedSamples.find(fileName);
  if (!FileStep(s, {std::string(fileName), "", ""}, [&] {
        return scanned != s.state.scannedSamples.end() ? file.OpenText(scanned->second.sampleText)
                                                       : file.Open(s.files, fileName);
      })) {
    // After a failed open the slot keeps the new file name, with no lines.
    p.count = 0;
    p.scale = 1;
    return;
  }
  NoteUserInput(s.state, fileName);
  const SampleReading reading = ParseSampleFile(file, SampleLimitsOf(s.state), p);
  file.Close();
  if (slot == 2 && reading.elementsRead) s.state.parameters.sampleMajorElements = p.elements;
  ReportReadFailure(s, fileName, reading.failure);
}

int WriteSampleFile(Workspace s, int slot, std::string_view fileName) {
  if (!IsSlot(slot)) return file_error::BadFileNumber;
  const std::string text = SampleFileText(s.state.Slot(slot));
  int code = 0;
  // FileStep may run the write again and returns only a bool, so each try stores its code and the
  // last one is returned.
  FileStep(s, {std::string(fileName), "", ""}, [&] { return code = WriteWholeFile(s.files, fileName, text); });
  return code;
}

}  // namespace tolvar
