// One pattern in memory: a sample, a standard phase, or a work list of the matching.
#pragma once

#include <string>
#include <vector>

namespace tolvar {

struct PatternLine {
  float theta = 0;      // radians
  float d = 0;          // angstrom
  float intensity = 0;
  float code = 0;       // three-highest-peaks code of a phase line; 0 for samples
};

struct PatternSlot {
  std::string id;
  std::string elements;
  std::string title;
  std::string fileName;
  std::string status;   // "N" typed in, "O" read from a file
  float kind = 0;
  float count = 0;
  float Lamda = 0;
  float rir = 0;
  float scale = 0;
  float maxIntensity = 0;
  std::vector<PatternLine> lines;  // 1-based: lines[1] .. lines[count]; lines[0] unused

  int Count() const { return static_cast<int>(count); }
};

// Slots 0 to 8; slot 2 is the current sample or phase.
inline constexpr int SlotCount = 8;

}  // namespace tolvar
