// Fuzz target: any bytes as a sample file, read into the sample slot of a scripted session.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <string>

#include "data/sample_file.h"
#include "frame/session.h"
#include "fuzz_session.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"

namespace {


}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvar;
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
  if (slot.Count() > session.state.MaxLines || slot.scale != 1) std::abort();
  for (int i = 1; i <= slot.Count(); ++i) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(i)];
    if (!(line.d > 0) || line.theta != line.theta) std::abort();
  }
  // What was read is written and read back the same.
  if (session.state.lastFileError == 0) {
    PatternSlot before = slot;
    if (WriteSampleFile(session, 2, "BACK.DI") != 0) std::abort();
    ReadSampleFile(session, 2, "BACK.DI");
    if (session.state.lastFileError != 0) std::abort();
    const PatternSlot& after = session.state.slots[2];
    if (after.count != before.count || after.Lamda != before.Lamda || after.rir != before.rir) std::abort();
    for (int i = 1; i <= before.Count(); ++i) {
      const std::size_t k = static_cast<std::size_t>(i);
      if (after.lines[k].d != before.lines[k].d || after.lines[k].intensity != before.lines[k].intensity) std::abort();
    }
  }
  return 0;
}
