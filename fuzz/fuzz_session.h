// What every fuzz target needs: a working folder made once and removed when the fuzzer exits, and
// a scripted session in it whose platform lives for the whole run.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>
#include <system_error>

#include "frame/session.h"
#include "platform/scripted_front_end.h"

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

// Writes the fuzzer's input as a file of the working folder; false when it cannot be made.
inline bool WriteInput(const std::string& name, const std::uint8_t* data, std::size_t size) {
  std::FILE* file = std::fopen((WorkingFolder() + "/" + name).c_str(), "wb");
  if (file == nullptr) return false;
  if (size > 0) std::fwrite(data, 1, size, file);
  std::fclose(file);
  return true;
}

// A session with a fresh state over the one platform of the run (a console is costly to build).
inline Session FreshSession() {
  static Console console;
  static ScriptedKeyboard keyboard;
  static ScriptedClock clock;
  static RecordingSpeaker speaker;
  static Files files(WorkingFolder());
  return Session{console, keyboard, clock, speaker, files, {}};
}

}  // namespace tolvar::fuzz
