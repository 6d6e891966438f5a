/*
 * Reads the named input once and then either copies it as a sample file or searches it as a scan
 * and writes the lines found. The returned text is empty on success; the figures in the result are
 * filled for a scan alone.
 */
#include "identify/sample_input.h"

#include <system_error>

#include "data/sample_or_scan.h"
#include "data/scan_file.h"
#include "files/sample_file.h"
#include "frame/file_errors.h"
#include "platform/command_input.h"
#include "platform/files.h"
#include "platform/whole_file.h"
#include "science/scan_sample.h"

namespace tolvar {

namespace fs = std::filesystem;

std::string PlaceSampleInput(const std::string& path, const fs::path& folder, const Radiation& wavelength,
                             SampleInput& input) {
  input = SampleInput{};
  const std::string name = fs::path(path).filename().string();
  std::string bytes;
  const std::string unreadable = ReadCommandInput(path, MaxScanBytes, "scan", bytes);
  // An input that could not be read skips the scan branch and is left to the copy below, which
  // reports its own error.
  if (unreadable.empty() && !LooksLikeSampleFile(bytes, name)) {
    ScanSampleSettings settings;
    settings.wavelength = wavelength;
    ScanSample made = ScanToSample(bytes, path, settings);
    if (made.error.empty()) {
      input.fromScan = true;
      // The last extension alone is replaced: "a.b.xy" gives "a.b.DI".
      input.fileName = fs::path(name).stem().string() + ".DI";
      input.format = made.scan.format;
      input.radiation = made.radiation.name;
      input.points = made.search.background.size();
      input.peaks = made.search.peaks.size();
      input.lines = static_cast<std::size_t>(made.pattern.Count());
      input.alpha2Stripped = made.search.stripped;
      input.notes = std::move(made.notes);
      Files files;
      if (int code = WriteWholeFile(files, (folder / input.fileName).string(), SampleFileText(made.pattern))) {
        const std::string_view message = FileErrorMessage(code);
        return "cannot write its lines to " + (folder / input.fileName).string() + ": " +
               (message.empty() ? "file error " + std::to_string(code) : std::string(message));
      }
      return {};
    }
    // isScan tells a recognised scan without a usable pattern from a file that is neither kind.
    if (made.isScan) return "a scan that gives no sample: " + made.error;
    return "neither a sample file (its fourth line is no sample header \"count, wavelength, RIR\") nor a scan: " +
           made.error;
  }
  input.fileName = name;
  std::error_code error;
  // Without copy options an existing file of that name in the folder is an error and is not
  // overwritten.
  fs::copy_file(path, folder / name, error);
  if (error) return "cannot copy the input to " + folder.string() + ": " + error.message();
  return {};
}

}  // namespace tolvar
