// What the headers of XML and CIF scan files say that xylib does not pass on: the wavelength,
// the counting time of each scan, the sample's name.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "data/radiation.h"

namespace tolvar {

struct XrdmlHeader {
  Radiation radiation;                // not Known() when the file gives none
  std::vector<double> countingTimes;  // seconds per step, one for each scan in the file
  std::string sampleName;
};

// Reads `usedWavelength` (kAlpha1, kAlpha2, ratioKAlpha2KAlpha1), every `commonCountingTime`
// and the sample's `name` (or `id`) of a PANalytical XRDML file.
XrdmlHeader ReadXrdmlHeader(std::string_view text);

// The radiation a powder CIF states: `_diffrn_radiation_wavelength` (with
// `_diffrn_radiation_wavelength_wt` in a loop of two, the K-alpha doublet), else an anode named
// by `_diffrn_radiation_type` ("Cu K\a": both lines, "Cu K\a~1~": the first alone). Not Known()
// when neither is there.
Radiation ReadCifRadiation(std::string_view text);

}  // namespace tolvar
