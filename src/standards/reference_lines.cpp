#include "standards/reference_lines.h"

#include <algorithm>
#include <cmath>

#include "data/peak_codes.h"
#include "data/session_state.h"
#include "data/slot_table.h"

namespace tolvar {

namespace {

struct Reflection {
  float d;
  double intensity;
};

// Consecutive reflections of one d (the list is sorted by d) become one.
std::vector<Reflection> Merged(std::vector<Reflection> sorted, int& merged) {
  std::vector<Reflection> lines;
  for (std::size_t i = 0; i < sorted.size();) {
    std::size_t end = i;
    bool allSame = true;
    double sum = 0;
    for (; end < sorted.size() && sorted[end].d == sorted[i].d; ++end) {
      allSame = allSame && sorted[end].intensity == sorted[i].intensity;
      sum += sorted[end].intensity;
    }
    lines.push_back({sorted[i].d, allSame ? sorted[i].intensity : sum});
    merged += static_cast<int>(end - i - 1);
    i = end;
  }
  return lines;
}

}  // namespace

std::vector<PatternLine> ReferenceLines(std::span<const JcpdsRow> rows, ReferenceLineNotes& notes) {
  notes = ReferenceLineNotes{};
  std::vector<Reflection> reflections;
  for (const JcpdsRow& row : rows) {
    if (row.intensity > 0) {
      reflections.push_back({static_cast<float>(row.d), row.intensity});
    } else {
      ++notes.zeroIntensity;
    }
  }
  std::stable_sort(reflections.begin(), reflections.end(), [](const Reflection& a, const Reflection& b) { return a.d > b.d; });
  std::vector<Reflection> lines = Merged(std::move(reflections), notes.merged);
  if (lines.empty()) return {};

  std::stable_sort(lines.begin(), lines.end(),
                   [](const Reflection& a, const Reflection& b) { return a.intensity > b.intensity; });
  notes.strongest = lines.front().intensity;
  notes.allEqual = lines.size() > 1 && lines.back().intensity == notes.strongest;
  if (lines.size() > static_cast<std::size_t>(MaxReferenceLines)) {
    notes.leftOut = static_cast<int>(lines.size()) - MaxReferenceLines;
    lines.resize(MaxReferenceLines);
  }

  double factor = 100 / notes.strongest;
  SessionState work;
  PatternSlot& slot = work.slots[StandardSlot];
  slot.lines.assign(1, PatternLine{});
  for (const Reflection& line : lines) {
    double intensity = factor == 1 ? line.intensity : std::round(line.intensity * factor * 10) / 10;
    if (intensity <= 0) {
      ++notes.zeroIntensity;
      continue;
    }
    slot.lines.push_back({0, line.d, static_cast<float>(intensity), 0});
  }
  slot.count = static_cast<float>(slot.lines.size() - 1);
  AssignPeakCodes(work, 1);
  return std::vector<PatternLine>(slot.lines.begin() + 1, slot.lines.end());
}

}  // namespace tolvar
