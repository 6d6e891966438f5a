// GSAS standard powder data files of constant-wavelength scans: a title line, a BANK line giving
// the angles, then the intensities (STD, ESD, FXY or FXYE records).
#pragma once

#include <string>
#include <string_view>

#include "data/scan.h"

namespace tolvar {

// True when one of the first lines of the text is a BANK line.
bool LooksLikeGsas(std::string_view bytes);

// Reads the first bank into the scan's points, its format and title (the file's first line).
// Returns why the bytes cannot be read so, or empty. The points are not checked yet.
std::string ReadGsasScan(std::string_view bytes, Scan& scan);

}  // namespace tolvar
