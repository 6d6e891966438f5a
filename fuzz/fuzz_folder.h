// The working folder of a fuzz run: made once, removed with everything in it when the fuzzer exits.
#pragma once

#include <stdlib.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <system_error>

namespace tolvar::fuzz {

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

}  // namespace tolvar::fuzz
