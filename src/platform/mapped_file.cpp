/*
 * Maps regular files read-only and reads byte ranges from them. Open keeps the descriptor beside
 * the mapping until Close, so Bytes and ReadAt serve the same file even when another has since
 * taken its path. An identity is built from the same stat fields whether asked for by path or
 * taken while mapping, so the two can be compared.
 */
#include "platform/mapped_file.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/read_at.h"

namespace tolvar {

namespace {

FileIdentity IdentityOf(const struct stat& info) {
  FileIdentity identity;
  identity.size = static_cast<std::uint64_t>(info.st_size);
  identity.mtimeSeconds = info.st_mtim.tv_sec;
  identity.mtimeNanoseconds = info.st_mtim.tv_nsec;
  identity.ctimeSeconds = info.st_ctim.tv_sec;
  identity.ctimeNanoseconds = info.st_ctim.tv_nsec;
  identity.inode = static_cast<std::uint64_t>(info.st_ino);
  identity.device = static_cast<std::uint64_t>(info.st_dev);
  return identity;
}

}  // namespace

bool ReadFileIdentity(const std::string& path, FileIdentity& identity) {
  struct stat info {};
  if (::stat(path.c_str(), &info) != 0 || !S_ISREG(info.st_mode)) return false;
  identity = IdentityOf(info);
  return true;
}

// The members are set only after every step has succeeded: a failed Open leaves the object closed,
// and an earlier mapping is gone either way.
bool MappedFile::Open(const std::string& path, FileIdentity* identity) {
  Close();
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  struct stat info {};
  // Asks the descriptor, not the path, so size and identity belong to the file being mapped. mmap
  // refuses a length of 0.
  if (::fstat(descriptor, &info) != 0 || !S_ISREG(info.st_mode) || info.st_size <= 0) {
    ::close(descriptor);
    return false;
  }
  const auto size = static_cast<std::size_t>(info.st_size);
  void* data = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, descriptor, 0);
  if (data == MAP_FAILED) {
    ::close(descriptor);
    return false;
  }
  descriptor_ = descriptor;
  data_ = data;
  size_ = size;
  if (identity) *identity = IdentityOf(info);
  return true;
}

void MappedFile::Close() {
  if (data_) ::munmap(data_, size_);
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  data_ = nullptr;
  size_ = 0;
}

// A short read and the error result -1 both differ from `count`.
bool MappedFile::ReadAt(std::uint64_t offset, char* out, std::size_t count) const {
  return descriptor_ >= 0 && tolvar::ReadAt(descriptor_, out, count, offset) == static_cast<long>(count);
}

// With 30 bytes left, asking for 100 gives 30 and true; at the end it gives an empty string and
// true.
bool ReadFileBytes(const std::string& path, std::uint64_t offset, std::size_t count, std::string& out) {
  out.assign(count, '\0');
  const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
  if (descriptor < 0) return false;
  const long got = tolvar::ReadAt(descriptor, out.data(), count, offset);
  ::close(descriptor);
  if (got < 0) return false;
  out.resize(static_cast<std::size_t>(got));
  return true;
}

}  // namespace tolvar
