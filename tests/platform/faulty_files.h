// Real and simulated file-system faults for tests: files whose disk holds only so many more bytes,
// and a small memory disk mounted for the test (full, or write-protected) where mounting is allowed.
#pragma once

#include <sys/mount.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error_codes.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace tolvar::testing {

// Files on a disk that takes `room` more bytes and then fails every write with `failure`, after
// writing what still fitted, as a full disk does. A negative room never runs out.
class FaultyFiles : public Files {
 public:
  explicit FaultyFiles(std::string folder, long room = -1) : Files(std::move(folder)), room(room) {}

  long room;
  int failure = file_error::DiskFull;

  int OnWrite(std::FILE* file, std::string_view bytes) override {
    std::string_view fits = Take(bytes);
    if (int code = Files::OnWrite(file, fits)) return code;
    return fits.size() < bytes.size() ? failure : 0;
  }
  int OnWriteAt(int descriptor, long offset, std::string_view bytes) override {
    std::string_view fits = Take(bytes);
    if (int code = Files::OnWriteAt(descriptor, offset, fits)) return code;
    return fits.size() < bytes.size() ? failure : 0;
  }

 private:
  std::string_view Take(std::string_view bytes) {
    if (room < 0) return bytes;
    std::size_t fits = std::min(bytes.size(), static_cast<std::size_t>(room));
    room -= static_cast<long>(fits);
    return bytes.substr(0, fits);
  }
};

// A tmpfs of 64 KiB mounted on a fresh folder for the test, unmounted at the end. Mounting needs
// privileges: when it is refused, `mounted` is false and the test skips.
struct SmallDisk {
  TempFolder folder;
  bool mounted = false;

  explicit SmallDisk(bool readOnly = false) {
    mounted = ::mount("tmpfs", folder.path.c_str(), "tmpfs", readOnly ? MS_RDONLY : 0, "size=64k") == 0;
  }
  SmallDisk(const SmallDisk&) = delete;
  SmallDisk& operator=(const SmallDisk&) = delete;
  ~SmallDisk() {
    if (mounted) ::umount2(folder.path.c_str(), MNT_DETACH);
  }

  // Write-protects the disk, or lifts the protection; true when it worked.
  bool SetReadOnly(bool readOnly) {
    return ::mount(nullptr, folder.path.c_str(), nullptr, MS_REMOUNT | (readOnly ? MS_RDONLY : 0), "size=64k") == 0;
  }

  // Fills every free byte with a file of its own ("FILLER"), so that the next write fails.
  void Fill() {
    std::FILE* filler = std::fopen((folder.path / "FILLER").c_str(), "ab");
    if (!filler) return;
    std::setvbuf(filler, nullptr, _IONBF, 0);
    const std::vector<char> block(4096, 'x');
    while (std::fwrite(block.data(), 1, block.size(), filler) == block.size()) {
    }
    // The last partial block may have left a few bytes free.
    while (std::fwrite(block.data(), 1, 1, filler) == 1) {
    }
    std::fclose(filler);
  }
};

// The names in a folder, sorted.
inline std::vector<std::string> FolderNames(const std::filesystem::path& folder) {
  std::vector<std::string> names;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) names.push_back(entry.path().filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

}  // namespace tolvar::testing
