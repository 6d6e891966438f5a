#include "data/peak_codes.h"

#include <algorithm>
#include <span>

#include "data/session_state.h"

namespace tolvar {

namespace {

// One insertion-sort pass in which the line being inserted moves in front of every line that
// does not come strictly before it, so that it lands ahead of lines with an equal key.
template <typename ComesBefore>
void InsertionPass(std::span<PatternLine> lines, ComesBefore comesBefore) {
  for (std::size_t j = 1; j < lines.size(); ++j) {
    PatternLine moving = lines[j];
    std::size_t i = j;
    while (i > 0 && !comesBefore(lines[i - 1], moving)) {
      lines[i] = lines[i - 1];
      --i;
    }
    lines[i] = moving;
  }
}

constexpr float PeakCodes[] = {7, 5, 3};

}  // namespace

void AssignPeakCodes(SessionState& st, int slotNumber) {
  PatternSlot& slot = st.Slot(slotNumber);
  std::size_t n = std::min(static_cast<std::size_t>(slot.Count()), slot.lines.empty() ? 0 : slot.lines.size() - 1);
  std::span<PatternLine> lines = n == 0 ? std::span<PatternLine>{} : std::span<PatternLine>(slot.lines).subspan(1, n);

  InsertionPass(lines, [](const PatternLine& a, const PatternLine& b) { return a.d < b.d; });
  InsertionPass(lines, [](const PatternLine& a, const PatternLine& b) { return a.intensity > b.intensity; });
  for (std::size_t j = 0; j < n; ++j) lines[j].code = j < 3 ? PeakCodes[j] : 0;
  slot.maxIntensity = n > 0 ? lines[0].intensity : 0;
  for (std::size_t j = 0; j < 3; ++j) {
    st.highPeakD[j] = j < n ? lines[j].d : 0;
    st.highPeakIntensity[j] = j < n ? lines[j].intensity : 0;
  }
  InsertionPass(lines, [](const PatternLine& a, const PatternLine& b) { return a.d > b.d; });
}

}  // namespace tolvar
