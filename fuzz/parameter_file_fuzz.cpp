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
#include "fuzz_session.h"
#include "platform/files.h"
#include "platform/scripted_front_end.h"


extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace tolvar;
  static const std::string& folder = fuzz::WorkingFolder();
  {
    std::ofstream out(std::filesystem::path(folder) / "FUZZ.PAR", std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  Session session = fuzz::FreshSession();
  session.state.CandidateCapacity = 150;
  resetParameters(session.state);
  readSampleParameters(session, "FUZZ.DI");
  parseTable(session.state);
  buildTable(session.state);
  for (int item : {4, 8, 9, 10}) recomputeDerived(session.state, item);
  return 0;
}
