// The matched pairs of the last match report that the corrections work on.
#pragma once

#include <algorithm>
#include <cstddef>
#include <vector>

#include "data/session_state.h"
#include "data/slot_table.h"

namespace tolvar {

struct SessionState;

// Pairs that have both a sample line (slot 4) and their deviations.
inline std::size_t MatchedPairCount(const SessionState& st) {
  std::size_t n = HeldLines(st.slots[MatchedSampleSlot]);
  for (const std::vector<float>* deltas : {&st.dDelta, &st.tthDelta})
    n = std::min(n, deltas->empty() ? 0 : deltas->size() - 1);
  return n;
}

}  // namespace tolvar
