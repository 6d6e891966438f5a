/*
 * Divides the angle axis into one region per matched line, then moves each line of two slots by
 * the deviation of its region's pair.
 */
#include "sample/closest_line_correction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/line_position.h"
#include "data/session_state.h"
#include "data/slot_table.h"
#include "sample/matched_pairs.h"

namespace tolvar {

namespace {

float Degrees(float theta) { return theta * RadToDeg; }

void ShiftSlot(SessionState& st, int number, const std::vector<float>& boundaries, std::size_t pairs) {
  PatternSlot& slot = st.Slot(number);
  std::size_t k = 1;
  for (std::size_t i = 1; i <= HeldLines(slot); ++i) {
    PatternLine& line = slot.lines[i];
    // The first test also keeps the index valid, as there are only pairs - 1 boundaries. Lines
    // have to come in rising angle, because k never steps back.
    if (k < pairs && Degrees(line.theta) > boundaries[k - 1]) ++k;
    line.d = line.d + st.dDelta[k];
    // The deviation applies to the doubled angle, in radians: theta 0.30 with 0.02 gives (0.60 +
    // 0.02) / 2 = 0.31.
    line.theta = (2 * line.theta + st.tthDelta[k]) / 2;
  }
}

}  // namespace

std::vector<float> ClosestLineBoundaries(const SessionState& st) {
  const std::size_t n = MatchedPairCount(st);
  const auto& lines = st.slots[MatchedSampleSlot].lines;
  std::vector<float> boundaries;
  for (std::size_t k = 1; k < n; ++k) {
    const float t = Degrees(lines[k].theta);
    const float next = Degrees(lines[k + 1].theta);
    // Matched lines at 10, 14 and 20 degrees give 12 and 17.
    boundaries.push_back(t + std::fabs(t - next) / 2);
  }
  return boundaries;
}

void ClosestLineCorrection(SessionState& st) {
  st.correctionMark = true;
  const std::size_t pairs = MatchedPairCount(st);
  // Without this return k would still be 1 and every line would take the first deviation entry.
  if (pairs == 0) return;
  const std::vector<float> boundaries = ClosestLineBoundaries(st);
  ShiftSlot(st, SampleSlot, boundaries, pairs);
  ShiftSlot(st, UnmatchedSampleSlot, boundaries, pairs);
}

}  // namespace tolvar
