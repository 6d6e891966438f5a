/*
 * Empties the scan, turns away empty or oversized input, then lets one of two readers fill it and
 * checks the points only if that reader gave no reason for failure.
 */
#include "data/scan_file.h"

#include "data/gsas_scan.h"
#include "data/scan_ranges.h"
#include "data/xylib_scan.h"

namespace tolvar {

std::string ReadScan(std::string_view bytes, std::string_view fileName, Scan& scan) {
  scan = Scan{};
  if (bytes.empty()) return "the file is empty";
  if (bytes.size() > MaxScanBytes) return "it is too large for a scan (" + std::to_string(bytes.size()) + " bytes)";
  const std::string why = LooksLikeGsas(bytes) ? ReadGsasScan(bytes, scan) : ReadXylibScan(bytes, fileName, scan);
  if (!why.empty()) return why;
  return CheckScanPoints(scan);
}

}  // namespace tolvar
