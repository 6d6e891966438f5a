// The peak search of real scans against the time to merely read the same file: a lab scan of
// about 7,000 points and a synchrotron scan of about 133,000, from the shared real data
// (../shared/real-data, or TOLVAR_REAL_DATA); skipped when they are not there.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "data/scan_file.h"
#include "platform/command_input.h"
#include "science/peak_lines.h"
#include "science/peak_search.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

struct RealScan {
  const char* file;
  const char* wavelength;  // where the file gives none
};

constexpr RealScan Lab = {"iucrcpd_qpa_cpd-1g.prn", "Cu"};                     // 7,251 points, text
constexpr RealScan LabRaw = {"gsas2_kaolinite_Keokuk_CuKa_bruker.raw", ""};       // 7,001 points, two ranges
constexpr RealScan Synchrotron = {"gsas2_11BM_LaB6_SRM660a_0.413128A.xy", "0.413128"};  // 132,992 points

fs::path Folder() {
  if (const char* given = std::getenv("TOLVAR_REAL_DATA")) return fs::path(given) / "scans";
  return fs::path(TOLVAR_SOURCE_DIR).parent_path() / "shared" / "real-data" / "scans";
}

// The file to a scan: its bytes read and its points parsed, checked and joined.
bool ReadFile(const RealScan& real, Scan& scan) {
  std::string bytes;
  const fs::path path = Folder() / real.file;
  return ReadCommandInput(path.string(), MaxScanBytes, "scan", bytes).empty() && ReadScan(bytes, real.file, scan).empty();
}

PeakSearchSettings Settings(const RealScan& real, const Scan& scan) {
  PeakSearchSettings settings;
  Radiation given;
  if (*real.wavelength) ParseRadiation(real.wavelength, given);
  std::string note;
  settings.radiation = ChooseRadiation(scan.radiation, given, note);
  return settings;
}

void BM_ReadScan(benchmark::State& state, RealScan real) {
  Scan scan;
  if (!ReadFile(real, scan)) {
    state.SkipWithError("the shared real data are not here");
    return;
  }
  for (auto _ : state) {
    Scan again;
    benchmark::DoNotOptimize(ReadFile(real, again));
  }
  state.counters["points"] = static_cast<double>(scan.twoTheta.size());
}

void BM_FindPeaks(benchmark::State& state, RealScan real) {
  Scan scan;
  if (!ReadFile(real, scan)) {
    state.SkipWithError("the shared real data are not here");
    return;
  }
  const PeakSearchSettings settings = Settings(real, scan);
  std::size_t peaks = 0;
  for (auto _ : state) {
    const PeakSearchResult result = FindPeaks(scan, settings);
    peaks = result.peaks.size();
    benchmark::DoNotOptimize(PeakLines(result.peaks, settings.radiation.alpha1, PeakIntensity::Area, 140));
  }
  state.counters["points"] = static_cast<double>(scan.twoTheta.size());
  state.counters["peaks"] = static_cast<double>(peaks);
}

BENCHMARK_CAPTURE(BM_ReadScan, lab_text, Lab)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPeaks, lab_text, Lab)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadScan, lab_raw, LabRaw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPeaks, lab_raw, LabRaw)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_ReadScan, synchrotron, Synchrotron)->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_FindPeaks, synchrotron, Synchrotron)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace tolvar
