// Fuzz target: any bytes as a sample file, read into a pattern, written as a sample file's text and
// read back the same. Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/sample_file_format.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::sample_file {

inline int Run(const std::uint8_t* data, std::size_t size) {
  // A small pattern makes the overflow path easy to reach.
  const SampleLimits limits{8, 0, 1000, 0};
  PatternSlot slot;
  const SampleReading reading =
      ParseSampleFile(std::string_view(reinterpret_cast<const char*>(data), size), limits, slot);
  Check(slot.Count() <= limits.maxLines && slot.scale == 1);
  Check(reading.elementsRead || slot.Count() == 0);
  for (int i = 1; i <= slot.Count(); ++i) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(i)];
    Check(line.d > 0 && line.theta == line.theta);
  }
  // What was read is written and read back the same.
  if (!reading.failure) {
    const std::string text = SampleFileText(slot);
    PatternSlot after;
    Check(!ParseSampleFile(text, limits, after).failure);
    Check(after.count == slot.count && after.Lamda == slot.Lamda && after.rir == slot.rir);
    for (int i = 1; i <= slot.Count(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      Check(after.lines[k].d == slot.lines[k].d && after.lines[k].intensity == slot.lines[k].intensity);
    }
  }
  return 0;
}

}  // namespace tolvar::fuzz::sample_file
