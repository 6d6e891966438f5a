// The phases accepted as present, with the measured and simulated patterns beside them.
#pragma once

#include <array>
#include <cassert>
#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "data/pattern_slot.h"

namespace tolvar {

struct FoundPhase {
  std::string phaseId;         // card number, e.g. "33-1161*"; row 0: the SampleID
  std::string majorElements;
  std::string formulaAndName;  // row 0: the sample's title
  float rir = 0;               // 0 when not given
  float scaleK = 0;            // ISF% = 100 / scaleK
  float iew = 0;               // intensity error window of the match divided by K
  float wavelength = 0;
  float lineCount = 0;
  std::vector<PatternLine> lines;  // 1-based: the matched standard lines (theta, d, intensity)

  const PatternLine& Line(int j) const {
    assert(j >= 0 && static_cast<std::size_t>(j) < lines.size());
    return lines[static_cast<std::size_t>(j)];
  }
  float matchedCount = 0;
  std::vector<float> matchedD;     // 1-based: d of the sample line each line was matched with
  long workingFilePosition = 0;    // the phase's record in "ZDATA.BIN"
  int acceptanceKind = 0;          // 1 subtract the excess intensity, 2 delete the lines
  float rawWt = 0;
  float wtConcentration = 0;
};

// Row 0 the measured pattern as the identification started, rows 1..n the found phases in the
// order they were accepted, row 9 the simulated intensity at each measured line.
struct FoundPhaseList {
  static constexpr int Rows = 10;
  static constexpr int MeasuredRow = 0;
  static constexpr int SimulatedRow = 9;

  std::array<FoundPhase, Rows> rows;
  int n = 0;  // 0 to MaxSelectable

  FoundPhase& operator[](int k) { return rows[static_cast<std::size_t>(k)]; }
  const FoundPhase& operator[](int k) const { return rows[static_cast<std::size_t>(k)]; }
};

// The number k (1..n) of the found phase with this PhaseID, both padded to 8 characters; 0 when
// the phase is not found.
int FoundPhaseNumber(const FoundPhaseList& found, std::string_view phaseId);

// The colour found phase k is shown in: 9, 12, 10, 14, 13, 11 for k = 1 to 6, 15 for any other.
int foundPhaseColour(int k);

}  // namespace tolvar
