#include "sample/closest_line_correction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

#include "data/line_position.h"
#include "frame/session.h"

namespace tolvar {

namespace {

constexpr int SampleSlot = 2;
constexpr int UnmatchedSampleSlot = 3;
constexpr int MatchedSampleSlot = 4;

std::size_t HeldLines(const PatternSlot& slot) {
  std::size_t room = slot.lines.empty() ? 0 : slot.lines.size() - 1;
  return std::min(static_cast<std::size_t>(slot.Count()), room);
}

// Pairs that have both a sample line and their deviations.
std::size_t PairCount(const SessionState& st) {
  std::size_t n = HeldLines(st.slots[MatchedSampleSlot]);
  for (const std::vector<float>* deltas : {&st.dDelta, &st.tthDelta})
    n = std::min(n, deltas->empty() ? 0 : deltas->size() - 1);
  return n;
}

float Degrees(float theta) { return theta * RadToDeg; }

void ShiftSlot(SessionState& st, int number, const std::vector<float>& boundaries, std::size_t pairs) {
  PatternSlot& slot = st.slots[static_cast<std::size_t>(number)];
  std::size_t k = 1;
  for (std::size_t i = 1; i <= HeldLines(slot); ++i) {
    PatternLine& line = slot.lines[i];
    if (k < pairs && Degrees(line.theta) > boundaries[k - 1]) ++k;
    line.d = line.d + st.dDelta[k];
    line.theta = (2 * line.theta + st.tthDelta[k]) / 2;
  }
}

}  // namespace

std::vector<float> ClosestLineBoundaries(const SessionState& st) {
  const std::size_t n = PairCount(st);
  const auto& lines = st.slots[MatchedSampleSlot].lines;
  std::vector<float> boundaries;
  for (std::size_t k = 1; k < n; ++k) {
    const float t = Degrees(lines[k].theta);
    const float next = Degrees(lines[k + 1].theta);
    boundaries.push_back(t + std::fabs(t - next) / 2);
  }
  return boundaries;
}

void ClosestLineCorrection(SessionState& st) {
  st.correctionMark = true;
  const std::size_t pairs = PairCount(st);
  if (pairs == 0) return;
  const std::vector<float> boundaries = ClosestLineBoundaries(st);
  ShiftSlot(st, SampleSlot, boundaries, pairs);
  ShiftSlot(st, UnmatchedSampleSlot, boundaries, pairs);
}

}  // namespace tolvar
