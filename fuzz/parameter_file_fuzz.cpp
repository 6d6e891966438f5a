// libFuzzer target: any bytes as a sample parameter file, read into the table and parsed.
#include <stdlib.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <string>

#include "data/parameter_file.h"
#include "data/parameter_reset.h"
#include "data/parameter_table.h"
#include "frame/session.h"
#include "platform/console.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"

namespace {

// A temporary working folder, removed when the fuzzer exits.
struct WorkingFolder {
  std::string path;
  WorkingFolder() {
    path = (std::filesystem::temp_directory_path() / "tolvar-fuzz-XXXXXX").string();
    if (::mkdtemp(path.data()) == nullptr) std::abort();
  }
  ~WorkingFolder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvar;
  static const WorkingFolder folder;
  static Console console;
  static ScriptedKeyboard keyboard;
  static ScriptedClock clock;
  static RecordingSpeaker speaker;
  static Files files(folder.path);

  {
    std::ofstream out(std::filesystem::path(folder.path) / "FUZZ.PAR", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Session session{console, keyboard, clock, speaker, files, {}};
  session.state.CandidateCapacity = 150;
  resetParameters(session.state);
  readSampleParameters(session, "FUZZ.DI");
  parseTable(session.state);
  buildTable(session.state);
  for (int item : {4, 8, 9, 10}) recomputeDerived(session.state, item);
  return 0;
}
