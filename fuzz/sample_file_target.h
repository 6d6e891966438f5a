// Fuzz target: any bytes as a sample file, read into the sample slot of a scripted session.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "files/sample_file.h"
#include "frame/session.h"
#include "fuzz_session.h"
#include "platform/scripted_front_end.h"

namespace tolvar::fuzz::sample_file {

inline int Run(const std::uint8_t* data, std::size_t size) {
  if (!fuzz::WriteInput("FUZZ.DI", data, size)) return 0;
  Session session = fuzz::FreshSession();
  // A small slot makes the overflow path easy to reach.
  session.state.MaxLines = 8;
  session.state.parameters.sampleIntensityBackground = 0;
  try {
    ReadSampleFile(session, 2, "FUZZ.DI");
  } catch (const ScriptEnded&) {
    // Only a locked disk waits for a key; the script has none.
  }
  const PatternSlot& slot = session.state.slots[2];
  Check(slot.Count() <= session.state.MaxLines && slot.scale == 1);
  for (int i = 1; i <= slot.Count(); ++i) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(i)];
    Check(line.d > 0 && line.theta == line.theta);
  }
  // What was read is written and read back the same.
  if (session.state.lastFileError == 0) {
    PatternSlot before = slot;
    Check(WriteSampleFile(session, 2, "BACK.DI") == 0);
    ReadSampleFile(session, 2, "BACK.DI");
    Check(session.state.lastFileError == 0);
    const PatternSlot& after = session.state.slots[2];
    Check(after.count == before.count && after.Lamda == before.Lamda && after.rir == before.rir);
    for (int i = 1; i <= before.Count(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      Check(after.lines[k].d == before.lines[k].d && after.lines[k].intensity == before.lines[k].intensity);
    }
  }
  return 0;
}

}  // namespace tolvar::fuzz::sample_file
