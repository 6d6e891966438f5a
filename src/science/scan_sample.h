// A measured scan made into the lines of a sample: the scan read, its peaks searched with the
// `peaks` defaults (or the settings given), the lines as a sample pattern holds them.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/pattern_slot.h"
#include "data/radiation.h"
#include "data/scan.h"
#include "science/peak_lines.h"
#include "science/peak_search.h"

namespace tolvar {

struct ScanSampleSettings {
  Radiation wavelength;           // for a scan whose file states none; not Known(): Cu assumed
  PeakSearchSettings search;      // its radiation is set from the file or `wavelength`
  PeakIntensity intensity = PeakIntensity::Area;
  std::size_t maxLines = 140;     // the strongest lines kept
};

struct ScanSample {
  std::string error;               // why the scan gives no sample; empty when it does
  bool isScan = false;             // the bytes were read as a scan (the error, if any, is the search's)
  Scan scan;
  Radiation radiation;             // the one the search used
  PeakSearchResult search;
  std::vector<double> intensities;  // every peak's, scaled to 100 for the strongest
  std::vector<std::string> notes;  // what reading and searching assumed or left out
  // ID from the file name, title from the scan's header, K-alpha1 as the wavelength, RIR 0, the
  // lines 1-based as a slot holds them.
  PatternSlot pattern;
};

// Reads the scan of a file's bytes (`path` names it: its name gives the ID and helps tell the
// format; it is not opened) and makes it a sample pattern.
ScanSample ScanToSample(std::string_view bytes, std::string_view path, const ScanSampleSettings& settings);

// The sample ID a scan's file gives: its name without folder and extension, upper case, 8
// characters at most.
std::string ScanSampleId(std::string_view path);

}  // namespace tolvar
