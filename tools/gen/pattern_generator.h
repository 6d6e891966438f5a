// Made-up but realistic standard phases for tests and benchmarks: PhaseIDs, element lists,
// titles, lines with their three-highest-peaks codes, all from a seed.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "data/pattern_slot.h"
#include "data/session_state.h"

namespace tolvar::gen {

// One phase record in memory: what the generator makes and what a mixture is made from.
struct StandardRecord {
  std::string id;
  std::string elements;
  std::string title;
  float Lamda = 0;
  float rir = 0;
  std::vector<PatternLine> lines;  // in decreasing d; theta is not used
};

inline constexpr float GeneratedLamda = 1.5406f;
inline constexpr int MinGeneratedLines = 5;
inline constexpr int MaxGeneratedLines = 60;
// Card numbers 01-0000 to 99-9999; beyond them the numbers repeat with a letter mark.
inline constexpr long CardNumbers = 990000;
inline constexpr long MaxGeneratedPhases = CardNumbers * 25;

// The PhaseID of phase `index` (0 to total - 1) of a data base of `total` phases: "NN-NNNN", the
// card numbers spread evenly and increasing over sets 01 to 99, some with a mark "*", "I" or
// "C". When total exceeds CardNumbers, each further round of numbers carries a letter mark of
// its own ("A", "B", ...), so every PhaseID of the data base is different.
std::string GeneratedPhaseId(long index, long total, std::uint64_t seed);

// Makes phases one at a time into a record it reuses. A phase depends only on the seed and its
// index (and its PhaseID on the total), so any phase can be made again on its own.
class PhaseGenerator {
 public:
  PhaseGenerator(std::uint64_t seed, long total);

  // 1 to 5 elements drawn by how often they occur in inorganic phases, written in formula
  // order ("CA C O"); a title "NAME / FORMULA"; 5 to 60 lines with d from about 0.8 to 15
  // angstrom (four significant digits, all different, the first the largest), whole
  // intensities 1 to 99 but one line at 100, codes from AssignPeakCodes; wavelength 1.5406;
  // RIR 0 for nine phases in ten, else 0.5 to 5 (a quarter of them exactly 1).
  const StandardRecord& Make(long index);

 private:
  void MakeLines(std::uint64_t stream);

  std::uint64_t seed_;
  long total_;
  StandardRecord record_;
  std::vector<long> units_;  // d in ten-thousandths of an angstrom
  SessionState work_;        // AssignPeakCodes codes a slot of a session
};

}  // namespace tolvar::gen
