// Samples for the sample-task screen tests: a pattern put straight into a slot, and files.
#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar::testing {

struct SampleLine {
  float d;
  float intensity;
};

// Fills slot `k` as if it had been read from `fileName` at 1.5406 angstrom.
inline void PutSample(SessionState& st, int k, const std::string& fileName, const std::vector<SampleLine>& lines) {
  PatternSlot& slot = st.slots[static_cast<std::size_t>(k)];
  slot.id = "E6-1-15";
  slot.elements = "SI ZN";
  slot.title = "Exercise 6.1.15";
  slot.fileName = fileName;
  slot.status = "O";
  slot.Lamda = 1.5406f;
  slot.rir = 0;
  slot.scale = 1;
  slot.count = static_cast<float>(lines.size());
  slot.lines.assign(lines.size() + 1, PatternLine{});
  for (std::size_t i = 0; i < lines.size(); ++i)
    slot.lines[i + 1] = {ThetaFromD(slot.Lamda, lines[i].d), lines[i].d, lines[i].intensity, 0};
}

inline void WriteFile(const ScreenRig& rig, const std::string& name, const std::string& text) {
  std::ofstream(rig.PathOf(name), std::ios::binary) << text;
}

inline std::string FileText(const ScreenRig& rig, const std::string& name) {
  std::ifstream in(rig.PathOf(name), std::ios::binary);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A three-line sample file of the usual layout.
inline const std::string ThreeLineSample =
    "E6-1-15\r\nSI ZN\r\nExercise 6.1.15\r\n3, 1.5406, 0\r\n4.26, 50, 3.342, 200\r\n2.457, 20\r\n";

}  // namespace tolvar::testing
