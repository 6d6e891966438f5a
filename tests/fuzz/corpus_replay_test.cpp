// Every input kept under fuzz/corpus/<target>/ (the seeds, and each crash a fuzzer ever found)
// run through its target's checks again, so that a mended crash stays mended.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "../../fuzz/cif_target.h"
#include "../../fuzz/database_target.h"
#include "../../fuzz/hpgl_target.h"
#include "../../fuzz/jcpds_target.h"
#include "../../fuzz/parameter_file_target.h"
#include "../../fuzz/peak_search_target.h"
#include "../../fuzz/phase_cache_target.h"
#include "../../fuzz/sample_file_target.h"
#include "../../fuzz/scan_file_target.h"
#include "../../fuzz/typed_answer_target.h"
#include "../../fuzz/zdata_target.h"
#include "source_folder.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

struct Target {
  const char* name;  // its folder under fuzz/corpus
  // The returned int is not looked at; a failed check is reported by an exception.
  std::function<int(const std::uint8_t*, std::size_t)> run;
};

// Only targets listed here are replayed, and each name must have a folder, so a new target needs
// both an entry and a corpus folder.
const Target kTargets[] = {
    {"cif_fuzz", fuzz::cif::Run},
    {"database_fuzz", fuzz::database::Run},         {"hpgl_fuzz", fuzz::hpgl::Run},
    {"jcpds_fuzz", fuzz::jcpds::Run},
    {"parameter_file_fuzz", fuzz::parameter_file::Run}, {"sample_file_fuzz", fuzz::sample_file::Run},
    {"scan_file_fuzz", fuzz::scan_file::Run},       {"peak_search_fuzz", fuzz::peak_search::Run},
    {"phase_cache_fuzz", fuzz::phase_cache_file::Run},
    {"typed_answer_fuzz", fuzz::typed_answer::Run}, {"zdata_fuzz", fuzz::zdata::Run},
};

fs::path CorpusFolder() { return tolvar::testing::SourceFolder() / "fuzz" / "corpus"; }

std::vector<std::uint8_t> Bytes(const fs::path& path) {
  // Binary mode keeps line ends and control bytes as they are, so the target gets exactly the
  // stored input.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(FuzzCorpus, EveryKeptInputPassesItsTargetsChecks) {
  // The function returns a reference to a switch. With it on, a failed check throws,
  // EXPECT_NO_THROW records it and the loop goes on to the next input.
  fuzz::ThrowOnFailedCheck() = true;
  int inputs = 0;
  for (const Target& target : kTargets) {
    const fs::path folder = CorpusFolder() / target.name;
    ASSERT_TRUE(fs::is_directory(folder)) << folder;
    for (const auto& entry : fs::directory_iterator(folder)) {
      // Names the corpus file in any failure message, since the thrown check alone would not tell
      // which input caused it.
      SCOPED_TRACE(entry.path().string());
      const std::vector<std::uint8_t> bytes = Bytes(entry.path());
      EXPECT_NO_THROW(target.run(bytes.data(), bytes.size()));
      ++inputs;
    }
  }
  fuzz::ThrowOnFailedCheck() = false;
  // Without this the test would pass on folders that are all empty.
  EXPECT_GT(inputs, 0);
}

}  // namespace
}  // namespace tolvar
