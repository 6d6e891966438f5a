// Test helpers over the plain state, no platform: a session state with its slots sized as at
// start-up, and slots filled from tables.
#pragma once

#include <initializer_list>

#include "data/session_state.h"

namespace tolvar::testing {

struct Line {
  float d;
  float intensity;
  float code = 0;
};

// The pattern slots sized the way start-up sizes them; all weights 1 so figures work out by hand.
inline void PrepareMatch(SessionState& st) {
  for (PatternSlot& slot : st.slots) slot.lines.assign(2 * st.MaxLines + 1, PatternLine{});
  ParameterSet& p = st.parameters;
  p.weightD = p.weightQuantIntensity = p.weightQualIntensity = 1;
  p.weightMatchedLines = p.weightMissingLines = 1;
}

inline void SetLines(SessionState& st, int slot, std::initializer_list<Line> lines) {
  PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
  int j = 0;
  for (const Line& line : lines) {
    PatternLine& l = s.lines[static_cast<std::size_t>(++j)];
    l.d = line.d;
    l.intensity = line.intensity;
    l.code = line.code;
    l.theta = line.d / 10;  // any value that follows the line around
  }
  s.count = static_cast<float>(j);
}

inline const PatternLine& LineOf(const SessionState& st, int slot, int j) {
  return st.slots[static_cast<std::size_t>(slot)].lines[static_cast<std::size_t>(j)];
}

inline int CountOf(const SessionState& st, int slot) {
  return static_cast<int>(st.slots[static_cast<std::size_t>(slot)].count);
}

}  // namespace tolvar::testing
