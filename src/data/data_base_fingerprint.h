// What a data base cache remembers of the text it was made from, to tell whether the text may have
// changed since: its size, modification and change times to the nanosecond, inode and device, and
// a hash of its first and last 64 KiB (which catches an edit that keeps the size and puts the
// modification time back, at either end of the file).
#pragma once

#include <cstdint>
#include <string>

#include "platform/mapped_file.h"

namespace tolvar {

inline constexpr std::size_t FingerprintBlockBytes = 64 * 1024;

struct DataBaseFingerprint {
  FileIdentity identity;
  std::uint64_t headHash = 0, tailHash = 0;
  bool operator==(const DataBaseFingerprint&) const = default;
};

// False when the file cannot be found or read.
bool TakeFingerprint(const std::string& path, DataBaseFingerprint& fingerprint);

}  // namespace tolvar
