#include "platform/files.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <vector>

#include "platform/file_name_encoding.h"
#include "platform/read_at.h"

namespace tolvar {

namespace file_error {

int FromErrno(int err) {
  switch (err) {
    case 0: return None;
    case ENOENT: return NotFound;
    case ENOTDIR: return PathNotFound;
    case EACCES:
    case EPERM:
    case EROFS: return PermissionDenied;
    case EISDIR:
    case ENAMETOOLONG:
    case EINVAL:
    case EILSEQ: return BadFileName;
    case ENOSPC:
#ifdef EDQUOT
    case EDQUOT:
#endif
    case EFBIG: return DiskFull;
    case EMFILE:
    case ENFILE: return TooManyFiles;
    case EBUSY:
    case ETXTBSY: return AlreadyOpen;
    case ENXIO:
    case ENODEV: return DeviceUnavailable;
    case EIO: return DeviceIo;
    default: return DeviceIo;
  }
}

}  // namespace file_error

namespace {

bool IsFolder(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

bool PathExists(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0;
}

// A folder, a device, a pipe or a socket under the name: nothing a file of the program can be.
bool IsOtherThanFile(const std::string& path) {
  struct stat info {};
  return ::stat(path.c_str(), &info) == 0 && !S_ISREG(info.st_mode);
}

// Through any links to the file they name, so that replacing the file keeps the links.
std::string ThroughLinks(const std::string& path) {
  char* real = ::realpath(path.c_str(), nullptr);
  if (!real) return path;
  std::string resolved(real);
  std::free(real);
  return resolved;
}

// The longest part of the target's own name kept in its temporary's name, so that a target whose
// name is near the file system's limit still has a temporary that fits.
constexpr std::size_t kTemporaryStemBytes = 200;

// "folder/NAME.DI1.tmp-XXXXXX" beside "folder/NAME.DI1".
std::string TemporaryPattern(const std::string& target) {
  std::size_t slash = target.find_last_of('/');
  std::size_t leaf = slash == std::string::npos ? 0 : slash + 1;
  return target.substr(0, leaf) + target.substr(leaf, kTemporaryStemBytes) + ".tmp-XXXXXX";
}

bool SameIgnoringCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    if (x != y && std::tolower(x) != std::tolower(y)) return false;
  }
  return true;
}

// The entry of `folder` named like `name` but for letter case, when exactly one such entry exists.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  DIR* dir = ::opendir(folder.empty() ? "." : folder.c_str());
  if (!dir) return {};
  std::string found;
  int matches = 0;
  while (dirent* entry = ::readdir(dir)) {
    if (SameIgnoringCase(entry->d_name, name)) {
      found = entry->d_name;
      ++matches;
    }
  }
  ::closedir(dir);
  return matches == 1 ? found : std::string{};
}

// A failure to create `path`: a missing folder on the way is "path not found", not "file not found".
int CreateFailure(const std::string& path, int err) {
  if (err == ENOENT) {
    std::size_t slash = path.find_last_of('/');
    std::string folder = slash == std::string::npos ? "." : path.substr(0, slash == 0 ? 1 : slash);
    if (!IsFolder(folder)) return file_error::PathNotFound;
  }
  return file_error::FromErrno(err);
}

int OpenFailure(const std::string& path, int err) { return CreateFailure(path, err); }

}  // namespace

Files::Files(std::string workingFolder) : folder_(std::move(workingFolder)) {}

int Files::CheckName(std::string_view name) const {
  std::size_t first = name.find_first_not_of(' ');
  if (first == std::string_view::npos) return file_error::BadFileName;
  if (name.find('\0') != std::string_view::npos) return file_error::BadFileName;
  std::string_view trimmed = name.substr(first);
  std::size_t slash = trimmed.find_last_of("/\\");
  std::string_view leaf = slash == std::string_view::npos ? trimmed : trimmed.substr(slash + 1);
  if (leaf.empty() || leaf.front() == '.') return file_error::BadFileName;
  if (screenNames_ && !ScreenNameToSystem(trimmed)) return file_error::BadFileName;
  return file_error::None;
}

std::string Files::Resolve(std::string_view name) const {
  std::string text(name);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  std::size_t first = text.find_first_not_of(' ');
  text = first == std::string::npos ? std::string{} : text.substr(first);
  if (screenNames_) text = ScreenNameToSystem(text).value_or(std::string{});
  for (char& c : text)
    if (c == '\\') c = '/';

  std::string path;
  std::size_t start = 0;
  if (!text.empty() && text.front() == '/') {
    path = "/";
    start = 1;
  } else if (!folder_.empty()) {
    path = folder_;
    if (path.back() != '/') path += '/';
  }
  // Walk the name one component at a time, taking an existing entry of other letter case
  // where the exact one is missing.
  while (start <= text.size()) {
    std::size_t slash = text.find('/', start);
    std::string part = text.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
    if (!part.empty()) {
      std::string exact = path + part;
      if (!PathExists(exact) && part != "." && part != "..") {
        std::string folder = path.empty() ? "." : path;
        std::string other = FindIgnoringCase(folder, part);
        if (!other.empty()) part = other;
      }
      path += part;
      if (slash != std::string::npos) path += '/';
    }
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
  return path;
}

bool Files::Exists(std::string_view name) const { return CheckName(name) == 0 && PathExists(Resolve(name)); }

bool Files::SameFile(std::string_view a, std::string_view b) const {
  if (CheckName(a) != 0 || CheckName(b) != 0) return false;
  return SamePath(Resolve(a), Resolve(b));
}

bool SamePath(const std::string& a, const std::string& b) {
  struct stat first {}, second {};
  const bool firstExists = ::stat(a.c_str(), &first) == 0;
  const bool secondExists = ::stat(b.c_str(), &second) == 0;
  if (firstExists && secondExists) return first.st_dev == second.st_dev && first.st_ino == second.st_ino;
  if (firstExists != secondExists) return false;
  std::error_code error;
  const std::filesystem::path x = std::filesystem::absolute(a, error).lexically_normal();
  const std::filesystem::path y = std::filesystem::absolute(b, error).lexically_normal();
  return !error && x == y;
}

int Files::Delete(std::string_view name) {
  if (int bad = CheckName(name)) return bad;
  std::string path = Resolve(name);
  if (IsFolder(path)) return file_error::PermissionDenied;
  // A working-file name made from a sample's name must never remove a device or a pipe.
  if (IsOtherThanFile(path)) return file_error::BadFileName;
  if (::unlink(path.c_str()) != 0) return OpenFailure(path, errno);
  return file_error::None;
}

int Files::OnWrite(std::FILE* file, std::string_view bytes) {
  if (bytes.empty()) return 0;
  if (std::fwrite(bytes.data(), 1, bytes.size(), file) != bytes.size()) return file_error::FromErrno(errno ? errno : EIO);
  return 0;
}

int Files::OnCommit(const std::string& temporary, const std::string& target) {
  if (::rename(temporary.c_str(), target.c_str()) != 0) return file_error::FromErrno(errno);
  return 0;
}

int Files::OnWriteAt(int descriptor, long offset, std::string_view bytes) {
  while (!bytes.empty()) {
    ssize_t written = ::pwrite(descriptor, bytes.data(), bytes.size(), offset);
    if (written < 0 && errno == EINTR) continue;
    if (written < 0) return file_error::FromErrno(errno);
    if (written == 0) return file_error::DeviceIo;
    bytes.remove_prefix(static_cast<std::size_t>(written));
    offset += written;
  }
  return 0;
}

// ---- InputFile ----

int InputFile::Open(Files& files, std::string_view name) {
  Close();
  if (int bad = files.CheckName(name)) return bad;
  path_ = files.Resolve(name);
  if (IsOtherThanFile(path_)) return file_error::BadFileName;
  file_ = std::fopen(path_.c_str(), "rb");
  if (!file_) return OpenFailure(path_, errno);
  length_ = position_ = 0;
  filled_ = 0;
  readError_ = 0;
  return 0;
}

int InputFile::OpenText(std::string_view bytes) {
  Close();
  static char none = 0;
  char* start = bytes.empty() ? &none : const_cast<char*>(bytes.data());  // read only: mode "r"
  file_ = ::fmemopen(start, bytes.size(), "r");
  if (!file_) return file_error::FromErrno(errno);
  path_.clear();
  length_ = position_ = 0;
  filled_ = 0;
  readError_ = 0;
  return 0;
}

bool InputFile::Fill() {
  if (!file_) return false;
  if (position_ < length_) return true;
  length_ = std::fread(buffer_, 1, sizeof buffer_, file_);
  filled_ += static_cast<long>(length_);
  position_ = 0;
  if (length_ == 0 && std::ferror(file_)) readError_ = file_error::DeviceIo;
  return length_ > 0;
}

bool InputFile::SeekTo(long offset) {
  if (!file_ || offset < 0 || std::fseek(file_, offset, SEEK_SET) != 0) return false;
  length_ = position_ = 0;
  filled_ = offset;
  return true;
}

void InputFile::Close() {
  if (file_) std::fclose(file_);
  file_ = nullptr;
  length_ = position_ = 0;
}

// ---- OutputFile ----

int OutputFile::Open(Files& files, std::string_view name, Mode mode) {
  Abandon();
  if (int bad = files.CheckName(name)) return bad;
  files_ = &files;
  target_ = files.Resolve(name);
  error_ = 0;
  appending_ = mode == Mode::Append;
  // Replacing a device or a pipe by a file (or writing into one) is never what saving means.
  if (IsOtherThanFile(target_)) return file_error::BadFileName;
  return appending_ ? OpenAppend() : OpenTemporary();
}

int OutputFile::OpenAppend() {
  struct stat info {};
  appendStart_ = ::stat(target_.c_str(), &info) == 0 ? static_cast<long>(info.st_size) : -1;
  file_ = std::fopen(target_.c_str(), "ab");
  if (!file_) return CreateFailure(target_, errno);
  return 0;
}

int OutputFile::OpenTemporary() {
  target_ = ThroughLinks(target_);
  struct stat old {};
  const bool exists = ::stat(target_.c_str(), &old) == 0;
  // A name too long, or a file where a folder should be, is known before anything is written.
  if (!exists && errno != ENOENT) return CreateFailure(target_, errno);
  // Check the target itself can be written before writing beside it, so that a locked file is
  // reported at once rather than when the work is done.
  if (exists && ::access(target_.c_str(), W_OK) != 0) return file_error::FromErrno(errno);
  std::string pattern = TemporaryPattern(target_);
  int fd = ::mkstemp(pattern.data());
  if (fd < 0) return CreateFailure(target_, errno);
  temporary_ = pattern;
  // The permissions (and, where allowed, the owner) of the file replaced, or those a new file
  // would get; not mkstemp's 0600.
  mode_t mask = ::umask(0);
  ::umask(mask);
  if (exists && ::fchown(fd, old.st_uid, old.st_gid) != 0) {
    // Only the owner's own group, or root, may keep them; the file is the user's either way.
  }
  ::fchmod(fd, exists ? (old.st_mode & 07777) : (0666 & ~mask));
  file_ = ::fdopen(fd, "wb");
  if (!file_) {
    int err = errno;
    ::close(fd);
    ::unlink(temporary_.c_str());
    temporary_.clear();
    return file_error::FromErrno(err);
  }
  return 0;
}

void OutputFile::RollBackAppend() {
  if (appendStart_ < 0) {
    ::unlink(target_.c_str());
  } else if (::truncate(target_.c_str(), appendStart_) != 0) {
    // Nothing more can be done: the failure itself has been reported.
  }
}

int OutputFile::Write(std::string_view bytes) {
  if (!file_) return file_error::BadFileNumber;
  if (error_) return error_;
  error_ = files_->OnWrite(file_, bytes);
  return error_;
}

int OutputFile::Close() {
  if (!file_) return file_error::BadFileNumber;
  int result = error_;
  if (std::fflush(file_) != 0 && !result) result = file_error::FromErrno(errno);
  // A disk that fills up late (a network or quota file system) says so here at the latest.
  if (!result && files_->SyncWrites() && ::fsync(::fileno(file_)) != 0) result = file_error::FromErrno(errno);
  if (std::fclose(file_) != 0 && !result) result = file_error::FromErrno(errno);
  file_ = nullptr;
  if (appending_) {
    if (result) RollBackAppend();
    return result;
  }
  if (!result) result = files_->OnCommit(temporary_, target_);
  if (result) ::unlink(temporary_.c_str());
  temporary_.clear();
  return result;
}

void OutputFile::Abandon() {
  if (!file_) return;
  std::fclose(file_);
  file_ = nullptr;
  if (appending_) {
    RollBackAppend();
  } else {
    ::unlink(temporary_.c_str());
    temporary_.clear();
  }
}

// ---- BinaryFile ----

int BinaryFile::Open(Files& files, std::string_view name) {
  Close();
  if (int bad = files.CheckName(name)) return bad;
  std::string path = files.Resolve(name);
  if (IsOtherThanFile(path)) return file_error::BadFileName;
  int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0666);
  if (fd < 0) return CreateFailure(path, errno);
  files_ = &files;
  descriptor_ = fd;
  length_ = -1;
  return 0;
}

namespace {

// The floats of the record file are 4-byte little-endian IEEE values, whatever the machine.
float FloatFromBytes(const unsigned char* b) {
  std::uint32_t bits = b[0] | (b[1] << 8) | (b[2] << 16) | (static_cast<std::uint32_t>(b[3]) << 24);
  float value;
  std::memcpy(&value, &bits, 4);
  return value;
}

void BytesFromFloat(float value, unsigned char* b) {
  std::uint32_t bits;
  std::memcpy(&bits, &value, 4);
  for (int i = 0; i < 4; ++i) b[i] = static_cast<unsigned char>(bits >> (8 * i));
}

constexpr std::size_t kFloatsPerChunk = 1024;

}  // namespace

int BinaryFile::ReadFloat(long position, float& value) {
  value = 0;
  return ReadFloats(position, std::span<float>(&value, 1));
}

int BinaryFile::WriteFloat(long position, float value) {
  return WriteFloats(position, std::span<const float>(&value, 1));
}

bool BinaryFile::Buffered(long offset, std::size_t size) const {
  return offset >= aheadStart_ && static_cast<std::size_t>(offset - aheadStart_) + size <= aheadLength_;
}

void BinaryFile::ReadAhead(long offset) {
  // Two aligned blocks from the one the read falls in: records read in any order within a stretch
  // of the file (a pass's candidates, loaded by their figures) are all there after a miss or two.
  constexpr long Block = 64 * 1024;
  const long start = offset / Block * Block;
  ahead_.resize(2 * Block);
  const long got = ReadAt(descriptor_, ahead_.data(), ahead_.size(), static_cast<std::uint64_t>(start));
  aheadStart_ = start;
  // A failed read ahead leaves the reading to the plain path, which reports only its own bytes.
  aheadLength_ = got < 0 ? 0 : static_cast<std::size_t>(got);
}

void BinaryFile::PatchReadAhead(long offset, std::string_view bytes) {
  const long from = std::max(offset, aheadStart_);
  const long to = std::min(offset + static_cast<long>(bytes.size()), aheadStart_ + static_cast<long>(aheadLength_));
  if (from < to)
    std::memcpy(ahead_.data() + (from - aheadStart_), bytes.data() + (from - offset), static_cast<std::size_t>(to - from));
}

int BinaryFile::ReadFloats(long position, std::span<float> values) {
  if (descriptor_ < 0) return file_error::BadFileNumber;
  if (position < 1) return file_error::BadFileNumber;
  long offset = position - 1;
  const std::size_t size = values.size() * 4;
  if (!Buffered(offset, size)) ReadAhead(offset);
  if (Buffered(offset, size)) {
    const unsigned char* from = ahead_.data() + (offset - aheadStart_);
    for (std::size_t i = 0; i < values.size(); ++i) values[i] = FloatFromBytes(from + 4 * i);
    return 0;
  }
  unsigned char bytes[kFloatsPerChunk * 4];
  for (std::size_t done = 0; done < values.size();) {
    std::size_t chunk = std::min(values.size() - done, kFloatsPerChunk);
    long got = ReadAt(descriptor_, bytes, chunk * 4, static_cast<std::uint64_t>(offset));
    if (got < 0) return file_error::FromErrno(errno);
    // Past the end the missing bytes read as zero, as a record file does.
    std::memset(bytes + got, 0, chunk * 4 - static_cast<std::size_t>(got));
    for (std::size_t i = 0; i < chunk; ++i) values[done + i] = FloatFromBytes(bytes + 4 * i);
    done += chunk;
    offset += static_cast<long>(chunk * 4);
  }
  return 0;
}

int BinaryFile::WriteFloats(long position, std::span<const float> values) {
  if (descriptor_ < 0) return file_error::BadFileNumber;
  if (position < 1) return file_error::BadFileNumber;
  unsigned char bytes[kFloatsPerChunk * 4];
  long offset = position - 1;
  for (std::size_t done = 0; done < values.size();) {
    std::size_t chunk = std::min(values.size() - done, kFloatsPerChunk);
    for (std::size_t i = 0; i < chunk; ++i) BytesFromFloat(values[done + i], bytes + 4 * i);
    std::string_view piece(reinterpret_cast<const char*>(bytes), chunk * 4);
    if (int code = files_->OnWriteAt(descriptor_, offset, piece)) {
      length_ = -1;  // part of it may have been written
      DropReadAhead();
      return code;
    }
    PatchReadAhead(offset, piece);
    done += chunk;
    offset += static_cast<long>(chunk * 4);
  }
  if (length_ >= 0) length_ = std::max(length_, offset);
  return 0;
}

long BinaryFile::Length() {
  if (descriptor_ < 0) return 0;
  if (length_ < 0) {
    struct stat info {};
    if (::fstat(descriptor_, &info) != 0) return 0;
    length_ = static_cast<long>(info.st_size);
  }
  return length_;
}

void BinaryFile::Close() {
  if (descriptor_ >= 0) ::close(descriptor_);
  descriptor_ = -1;
  files_ = nullptr;
  length_ = -1;
  DropReadAhead();
}

}  // namespace tolvar
