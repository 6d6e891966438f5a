// The file system as the program uses it: names resolved in a working folder, text files read
// byte by byte or written whole, a binary float file, deletion; every failure is a file error code.
#pragma once

#include <cstdio>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_error_codes.h"

namespace tolvar {

class Files {
 public:
  explicit Files(std::string workingFolder = "");
  virtual ~Files() = default;

  void SetWorkingFolder(std::string folder) { folder_ = std::move(folder); }
  const std::string& WorkingFolder() const { return folder_; }
  // Names come from the screen (typed, code page 437) and go to the file system in the locale's
  // encoding (platform/file_name_encoding.h). Off by default: the commands pass names as given.
  void SetScreenNames(bool on) { screenNames_ = on; }
  // Whether a written file is forced to the disk before it takes its name (the default). A
  // command's own scratch files, removed when it ends, need not be.
  void SetSyncWrites(bool on) { syncWrites_ = on; }
  bool SyncWrites() const { return syncWrites_; }

  // Checks a program file name: 0, or BadFileName for an empty name, a NUL byte, a name with
  // nothing before its extension (".CAN"), or a screen name the locale cannot write.
  int CheckName(std::string_view name) const;
  // The path of a program file name. "\" and "/" both separate folders; a relative name is taken
  // from the working folder. Where a file or folder of the name exists with other letter case
  // (the program upper-cases typed names), that one is used; an exact match always wins.
  std::string Resolve(std::string_view name) const;
  bool Exists(std::string_view name) const;
  // Whether two names are one file: the same device and inode (through links and other spellings)
  // when both exist, else the same path.
  bool SameFile(std::string_view a, std::string_view b) const;

  // Removes a plain file; a folder is refused as locked (70), a device or a pipe as a bad name (64).
  virtual int Delete(std::string_view name);
  // Hooks for tests that inject faults; the real system returns the call's own result.
  virtual int OnWrite(std::FILE* file, std::string_view bytes);
  virtual int OnCommit(const std::string& temporary, const std::string& target);
  // Writes all of `bytes` at byte `offset` (0-based) of an open descriptor (the binary file).
  virtual int OnWriteAt(int descriptor, long offset, std::string_view bytes);

 private:
  std::string folder_;
  bool screenNames_ = false;
  bool syncWrites_ = true;
};

// Whether two paths are one file: the same device and inode when both exist, else the same
// absolute path.
bool SamePath(const std::string& a, const std::string& b);

// A text or binary file opened for reading, read one byte at a time through a buffer.
class InputFile {
 public:
  InputFile() = default;
  InputFile(const InputFile&) = delete;
  InputFile& operator=(const InputFile&) = delete;
  ~InputFile() { Close(); }

  // Only a regular file (or a link to one) is opened: a device or a pipe could block or never end.
  int Open(Files& files, std::string_view name);
  // Reads bytes held in memory as a file (a text read whole before), so that they are taken
  // exactly as the file's readers take a file. The bytes must outlive the reading.
  int OpenText(std::string_view bytes);
  bool IsOpen() const { return file_ != nullptr; }
  // The next byte (0-255), or -1 at the end of the file or on a read failure.
  int Get() {
    if (position_ >= length_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[position_++]);
  }
  int Peek() {
    if (position_ >= length_ && !Fill()) return -1;
    return static_cast<unsigned char>(buffer_[position_]);
  }
  bool AtEnd() { return position_ >= length_ && !Fill(); }
  // The bytes read ahead and not yet taken (refilled when none are left; empty at the end), for
  // readers that scan many bytes at once; Skip takes `count` of them.
  std::string_view Buffered() {
    if (position_ >= length_ && !Fill()) return {};
    return {buffer_ + position_, length_ - position_};
  }
  void Skip(std::size_t count) { position_ += count; }
  // The byte offset (0-based) of the next byte Get would return.
  long Offset() const { return filled_ - static_cast<long>(length_ - position_); }
  // Goes on reading from byte `offset` of the file, as if the bytes before it had been read;
  // false (nothing changed) when the file cannot be positioned there.
  bool SeekTo(long offset);
  // The code of a read failure seen by Get or Peek, else 0.
  int ReadError() const { return readError_; }
  const std::string& Path() const { return path_; }
  void Close();

 private:
  bool Fill();

  std::FILE* file_ = nullptr;
  std::string path_;
  char buffer_[1 << 16];
  std::size_t length_ = 0;
  std::size_t position_ = 0;
  long filled_ = 0;  // bytes read into the buffer since the file was opened
  int readError_ = 0;
};

// A file being written. A created file is written to a temporary file beside the target and
// renamed over it by Close, so a failed write never leaves a half-written file under the name (a
// link keeps pointing at the new file, which keeps the old one's permissions). An appended file is
// written in place; when the append fails, the file is cut back to its old length (or removed if
// it was new), so it never ends in half a record. Only regular files are written.
class OutputFile {
 public:
  enum class Mode { Create, Append };

  OutputFile() = default;
  OutputFile(const OutputFile&) = delete;
  OutputFile& operator=(const OutputFile&) = delete;
  ~OutputFile() { Abandon(); }

  int Open(Files& files, std::string_view name, Mode mode);
  bool IsOpen() const { return file_ != nullptr; }
  // Returns 0 or the failure code; after a failure every later Write fails with the same code.
  int Write(std::string_view bytes);
  // Makes the written bytes the file's content; returns 0 or the failure code. On a failure the
  // old file (if any) stays as it was.
  int Close();
  // Drops what was written to a created file; the old file stays as it was.
  void Abandon();

 private:
  int OpenTemporary();
  int OpenAppend();
  void RollBackAppend();

  Files* files_ = nullptr;
  std::FILE* file_ = nullptr;
  std::string target_;
  std::string temporary_;
  bool appending_ = false;
  long appendStart_ = -1;  // the appended file's old length; -1 when it did not exist
  int error_ = 0;
};

// The binary record file: 4-byte little-endian IEEE floats at 1-based byte positions. Writes go
// straight to the file (no buffer), so a failing write is seen by the write itself and the length
// is always what is on the disk. Reads take the bytes through a read-ahead buffer, which this
// handle's own writes keep up to date: the program mostly reads its records one after another,
// and a system call for each 16-byte header cost more than the search that made them. A read
// that misses brings in the 128 KiB from the 64 KiB block it falls in, so that records read in
// another order near one another (a pass's candidates) are found there too.
class BinaryFile {
 public:
  BinaryFile() = default;
  BinaryFile(const BinaryFile&) = delete;
  BinaryFile& operator=(const BinaryFile&) = delete;
  ~BinaryFile() { Close(); }

  // Opens for reading and writing, creating the file when it does not exist.
  int Open(Files& files, std::string_view name);
  bool IsOpen() const { return descriptor_ >= 0; }
  int ReadFloat(long position, float& value);
  int WriteFloat(long position, float value);
  // Consecutive floats from one position, with one seek: a record at a time.
  int ReadFloats(long position, std::span<float> values);
  int WriteFloats(long position, std::span<const float> values);
  // The file's size in bytes; 0 when it is not open or its size cannot be had.
  long Length();
  void Close();

 private:
  // Whether the bytes [offset, offset + size) are in the read-ahead buffer.
  bool Buffered(long offset, std::size_t size) const;
  void ReadAhead(long offset);
  void PatchReadAhead(long offset, std::string_view bytes);
  void DropReadAhead() { aheadLength_ = 0; }

  Files* files_ = nullptr;
  int descriptor_ = -1;
  // Kept while this handle is the only writer; -1 when not known (after a failed write).
  long length_ = -1;
  // The file's bytes from aheadStart_ on, as last read or written through this handle.
  std::vector<unsigned char> ahead_;
  long aheadStart_ = 0;
  std::size_t aheadLength_ = 0;
};

}  // namespace tolvar
