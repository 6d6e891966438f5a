/*
 * Walks the matched sample and standard lines in pairs and moves the intensity that the standard
 * does not account for to the end of the unmatched sample lines.
 */
#include "identify/subtract_overlaps.h"

#include <algorithm>

#include "data/slot_table.h"
#include "data/session_state.h"

namespace tolvar {

void SubtractOverlaps(SessionState& st) {
  PatternSlot& unmatched = st.slots[UnmatchedSampleSlot];
  PatternSlot& sample = st.slots[MatchedSampleSlot];
  const PatternSlot& standard = st.slots[MatchedStandardSlot];
  const MatchFigures& m = st.match;
  // Lines count from 1, so a vector of n elements holds at most n - 1 of them.
  int pairs = std::min({sample.Count(), standard.Count(), static_cast<int>(sample.lines.size()) - 1,
                        static_cast<int>(standard.lines.size()) - 1});
  for (int k = 1; k <= pairs; ++k) {
    PatternLine& is = sample.Line(k);
    const PatternLine& it = standard.Line(k);
    float excess = is.intensity - it.intensity;
    // Written as a negation so that a NaN excess is skipped too.
    if (!(excess > m.IEW)) continue;
    std::size_t next = static_cast<std::size_t>(unmatched.Count()) + 1;
    if (unmatched.lines.size() <= next) unmatched.lines.resize(next + 1);
    // With K = 2, 120 against 100 leaves an excess of 20, stored as 10.
    unmatched.lines[next] = PatternLine{is.theta, is.d, static_cast<float>(double{excess} / m.K), 0};
    unmatched.count = static_cast<float>(next);
    is.intensity = it.intensity;
  }
}

}  // namespace tolvar
