// A file mapped read-only into memory, and what identifies a file's content on the disk without
// reading it (size, times, inode). The data base cache is read through a mapping so that its pages
// come from the page cache, shared by every process, instead of being copied into the program.
// Scattered small reads of a large file are cheaper as reads than as first touches of mapped
// pages (each costs a page fault), so the open file can also be read at an offset.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar {

// What stat says of a file: any write changes its size, its modification time or its change time
// (which no user call can set back), and a replaced file has another inode.
struct FileIdentity {
  std::uint64_t size = 0;
  std::int64_t mtimeSeconds = 0, mtimeNanoseconds = 0;
  std::int64_t ctimeSeconds = 0, ctimeNanoseconds = 0;
  std::uint64_t inode = 0, device = 0;
  bool operator==(const FileIdentity&) const = default;
};

// The identity of a regular file (links followed); false when it is missing or not a plain file.
bool ReadFileIdentity(const std::string& path, FileIdentity& identity);

class MappedFile {
 public:
  MappedFile() = default;
  MappedFile(const MappedFile&) = delete;
  MappedFile& operator=(const MappedFile&) = delete;
  ~MappedFile() { Close(); }

  // Maps a whole regular file; false (nothing mapped) when it cannot be opened or mapped, or is
  // empty. `identity` receives the file's identity as it was mapped.
  bool Open(const std::string& path, FileIdentity* identity = nullptr);
  void Close();
  bool IsOpen() const { return data_ != nullptr; }
  std::string_view Bytes() const { return {static_cast<const char*>(data_), size_}; }
  // Reads `count` bytes at `offset` of the mapped file into `out`; false when they cannot all be
  // read.
  bool ReadAt(std::uint64_t offset, char* out, std::size_t count) const;

 private:
  void* data_ = nullptr;
  std::size_t size_ = 0;
  int descriptor_ = -1;
};

// Reads up to `count` bytes at `offset` of a file into `out` (fewer at its end); false on failure.
bool ReadFileBytes(const std::string& path, std::uint64_t offset, std::size_t count, std::string& out);

}  // namespace tolvar
