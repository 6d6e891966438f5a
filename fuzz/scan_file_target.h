// Fuzz target: any bytes as a scan file for our own readers: the GSAS reader (behind a BANK line
// put in front when the bytes have none), the plain-columns reader, the XRDML and CIF header
// readers, the joining of ranges, the checks of the points, and the test that tells a sample
// file from a scan. Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/column_scan.h"
#include "data/gsas_scan.h"
#include "data/sample_or_scan.h"
#include "data/scan_header.h"
#include "data/scan_ranges.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::scan_file {

inline void CheckRadiation(const Radiation& r) {
  Check(!r.Known() || (std::isfinite(r.alpha1) && r.alpha1 > 0));
  Check(!r.HasAlpha2() || (std::isfinite(r.alpha2) && std::isfinite(r.ratio)));
}

// A scan that passed the checks: increasing angles within (0, 180), intensities and variances
// that are numbers, 0 or above.
inline void CheckPoints(const Scan& scan) {
  Check(scan.twoTheta.size() >= 2 && scan.intensity.size() == scan.twoTheta.size() &&
        scan.variance.size() == scan.twoTheta.size());
  for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) {
    Check(scan.twoTheta[i] > 0 && scan.twoTheta[i] < 180 && (i == 0 || scan.twoTheta[i] > scan.twoTheta[i - 1]));
    Check(std::isfinite(scan.intensity[i]) && scan.intensity[i] >= 0);
    Check(std::isfinite(scan.variance[i]) && scan.variance[i] >= 0);
  }
}

inline void ReadAsColumns(std::string_view bytes) {
  Scan scan;
  if (!ReadColumnScan(bytes, "FUZZ.xye", scan).empty()) return;
  if (CheckScanPoints(scan).empty()) CheckPoints(scan);
}

inline void ReadAsGsas(std::string_view bytes) {
  Scan scan;
  if (!ReadGsasScan(bytes, scan).empty()) return;
  if (CheckScanPoints(scan).empty()) CheckPoints(scan);
}

// The bytes cut into two ranges of a few points each, with counting times from the bytes.
inline void Join(std::string_view bytes) {
  std::vector<ScanRange> ranges(2);
  for (std::size_t i = 0; i + 2 < bytes.size() && i < 64; i += 3) {
    ScanRange& range = ranges[i % 2];
    range.twoTheta.push_back(static_cast<unsigned char>(bytes[i]) / 2.0);
    range.intensity.push_back(static_cast<unsigned char>(bytes[i + 1]));
    range.countTime = static_cast<unsigned char>(bytes[i + 2]) / 16.0;
  }
  Scan scan;
  JoinRanges(ranges, scan);
  Check(scan.twoTheta.size() == scan.intensity.size() && scan.variance.size() == scan.twoTheta.size());
  for (std::size_t i = 1; i < scan.twoTheta.size(); ++i) Check(scan.twoTheta[i] > scan.twoTheta[0] || i < ranges[0].twoTheta.size() + ranges[1].twoTheta.size());
  if (CheckScanPoints(scan).empty()) CheckPoints(scan);
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  ReadAsGsas(bytes);
  ReadAsColumns(bytes);
  if (!LooksLikeGsas(bytes)) ReadAsGsas("FUZZ\nBANK 1 40 4 CONST 1000 2 0 0 STD\n" + std::string(bytes));
  const XrdmlHeader xrdml = ReadXrdmlHeader(bytes);
  CheckRadiation(xrdml.radiation);
  for (double seconds : xrdml.countingTimes) Check(std::isfinite(seconds));
  CheckRadiation(ReadCifRadiation(bytes));
  Join(bytes);
  // Telling a sample file from a scan reads the first lines of any bytes.
  Check(LooksLikeSampleFile(bytes, "FUZZ.DI"));
  (void)LooksLikeSampleFile(bytes, "FUZZ.XY");
  return 0;
}

}  // namespace tolvar::fuzz::scan_file
