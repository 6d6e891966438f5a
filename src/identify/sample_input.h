// The sample a command names, made ready for the identification in a working folder: a sample
// file copied there, or a measured scan searched for its peaks and its lines written there as a
// sample file. Nothing is written beside the file named.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "data/radiation.h"

namespace tolvar {

struct SampleInput {
  std::string fileName;   // of the sample file in the working folder
  bool fromScan = false;
  // For a scan: how the search went, in a line of the report; and its notes.
  std::string format, radiation;
  std::size_t points = 0, peaks = 0, lines = 0;
  bool alpha2Stripped = false;
  std::vector<std::string> notes;
};

// Places the file at `path` in `folder`. A file that does not look like a sample file
// (LooksLikeSampleFile) is read as a scan, at `wavelength` where its file states none. Returns
// why nothing could be placed (a file that is neither, with the reason it is no scan), or empty.
std::string PlaceSampleInput(const std::string& path, const std::filesystem::path& folder, const Radiation& wavelength,
                             SampleInput& input);

}  // namespace tolvar
