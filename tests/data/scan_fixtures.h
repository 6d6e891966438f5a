// Scans the tests read: fixtures shipped with the project, and the shared real data beside the
// project (../shared/real-data), which tests skip when it is not there.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <string_view>

#include "source_folder.h"

namespace tolvar::testing {

inline std::filesystem::path ScanFixture(std::string_view name) {
  return SourceFolder() / "tests" / "fixtures" / "scans" / name;
}

inline std::string FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::stringstream bytes;
  bytes << in.rdbuf();
  return bytes.str();
}

// The shared real data (TOLVAR_REAL_DATA, else ../shared/real-data beside the project), or an
// empty path when it is not there.
inline std::filesystem::path SharedRealData() {
  std::filesystem::path folder;
  if (const char* given = std::getenv("TOLVAR_REAL_DATA")) folder = given;
  else
    folder = SourceFolder().parent_path() / "shared" / "real-data";
  return std::filesystem::is_directory(folder / "scans") ? folder : std::filesystem::path();
}

}  // namespace tolvar::testing

// Skips the test when the shared real data are missing, saying so.
#define SKIP_WITHOUT_SHARED_REAL_DATA(folder)                                                            \
  const std::filesystem::path folder = ::tolvar::testing::SharedRealData();                              \
  if (folder.empty()) GTEST_SKIP() << "the shared real data (../shared/real-data) are not here; set "    \
                                      "TOLVAR_REAL_DATA to their folder to run this test"
