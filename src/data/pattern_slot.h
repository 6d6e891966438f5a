// One pattern in memory: a sample, a standard phase, or a work list of the matching.
#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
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

  // Line j of the store (1-based; entry 0 is the unused one).
  PatternLine& Line(int j) {
    assert(j >= 0 && static_cast<std::size_t>(j) < lines.size());
    return lines[static_cast<std::size_t>(j)];
  }
  const PatternLine& Line(int j) const {
    assert(j >= 0 && static_cast<std::size_t>(j) < lines.size());
    return lines[static_cast<std::size_t>(j)];
  }

  // The line count as an index bound: 0 for a negative or NaN count.
  int Count() const {
    if (!(count > 0)) return 0;
    return count < 2147483647.0f ? static_cast<int>(count) : 2147483647;
  }
};

// Lines 1 to count that the slot really holds: a count beyond the stored lines (a damaged file, a
// slot not sized yet) never indexes past them.
inline std::size_t HeldLines(const PatternSlot& slot) {
  std::size_t room = slot.lines.empty() ? 0 : slot.lines.size() - 1;
  return std::min(static_cast<std::size_t>(slot.Count()), room);
}

// Slots 0 to 8; slot 2 is the current sample or phase.
inline constexpr int SlotCount = 8;

struct SessionState;

// Copies a pattern from slot `from` to slot `to`: header fields and the lines' theta, d and
// intensity. The status, the largest intensity and the lines' codes stay as they were in `to`.
void CopySlot(SessionState& st, int from, int to);
// Empties slot `n`: no lines, no file name, ID, elements or title.
void ClearSlot(SessionState& st, int n);

}  // namespace tolvar
