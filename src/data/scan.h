// A measured powder scan: intensity against 2theta, with what its file tells about it.
#pragma once

#include <string>
#include <vector>

#include "data/radiation.h"

namespace tolvar {

struct Scan {
  std::vector<double> twoTheta;   // degrees, increasing
  // Counts, or a count rate, at each angle; the ranges of a file with several are on the scale of
  // the first one's counting time.
  std::vector<double> intensity;
  // Of each intensity: the counting statistics where the file gives counts (the counts themselves,
  // scaled with their range), the file's own where it gives them.
  std::vector<double> variance;
  Radiation radiation;            // as the file states it: not Known() when it does not
  std::string format;             // "Bruker RAW v3", "GSAS STD", "text", ...
  std::string title;              // the header's description of the sample, when it has one
  std::vector<std::string> notes; // what reading left out, changed or assumed
};

// One range of a scan as a file holds it.
struct ScanRange {
  std::vector<double> twoTheta, intensity;
  std::vector<double> variance;  // empty: the intensities are counts
  double countTime = 0;          // seconds per step; 0 when the file does not say
};

}  // namespace tolvar
