// What every fuzz target needs: its checks, which abort under the fuzzer and throw when the corpus
// is replayed, and for a target that runs a screen, a working folder made once and removed when
// the fuzzer exits. Readers are fed the bytes themselves: no target writes its input to a file,
// but for the data base cache's, whose reader maps a file.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

namespace tolvar::fuzz {

// A check of a target that failed, when the corpus is replayed by the tests.
struct CheckFailed : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Under the fuzzer a failed check stops the run on the input (abort); the corpus replay test
// turns this on to be told which check failed instead.
inline bool& ThrowOnFailedCheck() {
  static bool enabled = false;
  return enabled;
}

// (The builtins, not std::source_location, which some clang versions lack with this library.)
inline void Check(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
  if (ok) return;
  if (ThrowOnFailedCheck()) throw CheckFailed(std::string(file) + ":" + std::to_string(line) + ": check failed");
  std::abort();
}

struct Folder {
  std::string path;
  Folder() {
    std::string pattern = (std::filesystem::temp_directory_path() / "tolvar-fuzz-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    std::filesystem::remove_all(path, ignored);
  }
};

inline const std::string& WorkingFolder() {
  static Folder folder;
  return folder.path;
}

}  // namespace tolvar::fuzz
