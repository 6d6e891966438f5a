// Scans as plain columns of numbers: 2theta, intensity and (in .xye files) its standard
// uncertainty, one point a line.
#pragma once

#include <string>
#include <string_view>

#include "data/scan.h"

namespace tolvar {

// Reads the lines that begin with two numbers or more (separated by blanks, tabs, commas or
// semicolons); other lines (headers, comments, footers) are passed over, and the first line's
// comment (#, ! or ;) is the title. Points that fall back in angle part ranges written one after
// the other (see SplitAtDrops). Returns why the bytes hold no such columns, or empty.
std::string ReadColumnScan(std::string_view bytes, std::string_view fileName, Scan& scan);

}  // namespace tolvar
