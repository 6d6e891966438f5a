#include "sample/scan_as_sample.h"

#include <algorithm>

#include "data/replace_extension.h"
#include "data/sample_or_scan.h"
#include "data/scan_file.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "frame/message_row_question.h"
#include "frame/session.h"
#include "platform/whole_file.h"
#include "science/scan_sample.h"

namespace tolvar {

namespace {

constexpr int MessageColumn = 2;
constexpr int MessageWidth = 78;

// The name cut from the left to fit, so that its end (the file's own name) stays.
std::string Fitted(const std::string& name, std::size_t width) {
  return name.size() <= width ? name : "..." + name.substr(name.size() - (width - 3));
}

void OfferToSave(Session& s, const std::string& fileName, const ScannedSample& scanned, int lines) {
  const std::string target = ReplaceExtension(fileName, ".DI");
  const std::string found = " " + std::to_string(lines) + " lines found in the scan. Save them as ";
  const Key key = AskOnMessageRow(s, found + Fitted(target, MessageWidth - found.size() - 12) + " (Y/N) ? ", MessageColumn);
  if (!key.IsChar('Y') && !key.IsChar('y')) return;
  if (s.files.Exists(target)) {
    AskOnMessageRow(s, " " + Fitted(target, MessageWidth - 40) + " is there already: it is kept. Press a key ", MessageColumn);
    return;
  }
  FileStep(s, {target, "", ""}, [&] { return WriteWholeFile(s.files, target, scanned.sampleText); });
}

}  // namespace

bool TakeScanAsSample(Session& s, const std::string& fileName) {
  s.state.scannedSamples.erase(fileName);
  std::string bytes;
  if (ReadWholeFile(s.files, fileName, bytes) != 0 || bytes.size() > MaxScanBytes || LooksLikeSampleFile(bytes, fileName))
    return false;
  ScanSample made = ScanToSample(bytes, fileName, ScanSampleSettings{});
  if (!made.error.empty()) return false;
  ScannedSample scanned;
  scanned.sampleText = SampleFileText(made.pattern);
  scanned.lamda = made.radiation.alpha1;
  const std::size_t first = made.search.first, points = made.search.background.size();
  scanned.twoTheta.assign(made.scan.twoTheta.begin() + static_cast<long>(first),
                          made.scan.twoTheta.begin() + static_cast<long>(first + points));
  scanned.intensity.assign(made.scan.intensity.begin() + static_cast<long>(first),
                           made.scan.intensity.begin() + static_cast<long>(first + points));
  const int lines = made.pattern.Count();
  auto& kept = s.state.scannedSamples[fileName];
  kept = std::move(scanned);
  OfferToSave(s, fileName, kept, lines);
  return true;
}

}  // namespace tolvar
