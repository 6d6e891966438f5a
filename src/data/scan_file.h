// Reading a measured scan from the bytes of its file, whatever the format.
#pragma once

#include <string>
#include <string_view>

#include "data/scan.h"

namespace tolvar {

// Files larger than this are surely no scan (a scan of a million points is some 30 MB as text).
inline constexpr std::size_t MaxScanBytes = 64u << 20;

// Reads the scan of a file's bytes: GSAS standard files by our own reader, every other format
// through xylib. `fileName` helps tell the format (its extension) and is not opened. The points
// are checked (see CheckScanPoints). Returns why the bytes are no usable scan, or empty; then
// the scan holds the points, the radiation the file states (if any) and notes on what was
// assumed or left out.
std::string ReadScan(std::string_view bytes, std::string_view fileName, Scan& scan);

}  // namespace tolvar
