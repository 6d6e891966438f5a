// Scans in the formats xylib reads: Bruker RAW v1 to v4, PANalytical XRDML, Philips RD and UDF,
// Rigaku DAT, Bruker UXD, Sietronics CPI, DBWS, powder CIF, CSV and plain columns, and more.
#pragma once

#include <string>
#include <string_view>

#include "data/scan.h"

namespace tolvar {

// Reads the bytes with xylib (the format told by the content and the extension of `fileName`)
// into the scan's points (several ranges joined), its format, title and the radiation the file
// states. Returns why they cannot be read, or empty. xylib's exceptions end here.
std::string ReadXylibScan(std::string_view bytes, std::string_view fileName, Scan& scan);

}  // namespace tolvar
