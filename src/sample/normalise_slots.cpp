#include "sample/normalise_slots.h"

#include <algorithm>

#include "data/session_state.h"

namespace tolvar {

void NormaliseSlots(SessionState& st, int first, int last) {
  if (st.lastFileError != 0) return;
  for (int k = first; k <= last; ++k) {
    PatternSlot& slot = st.Slot(k);
    const int count = std::min(slot.Count(), static_cast<int>(slot.lines.size()) - 1);
    if (count < 1) continue;
    float largest = slot.lines[1].intensity;
    for (int i = 1; i <= count; ++i) largest = std::max(largest, slot.Line(i).intensity);
    // 100 / 0 has no meaning: a pattern without intensity keeps its numbers.
    if (!(largest > 0)) continue;
    slot.maxIntensity = largest;
    slot.scale = 100 / largest;
    for (int i = 1; i <= count; ++i) {
      float& intensity = slot.Line(i).intensity;
      intensity = intensity * slot.scale;
    }
  }
}

}  // namespace tolvar
