// Makes the cache of a standards data base: every record read once with PhaseRecordReader, so
// that every number is the same float the search would read from the text.
#pragma once

#include <cstdint>
#include <string>

#include "data/data_base_fingerprint.h"

namespace tolvar {

// Writes the cache of the data base at `databasePath` (whose fingerprint, taken before, is
// `fingerprint`) to `cachePath`: written beside it under a temporary name and renamed into place
// whole. False, leaving nothing behind, when it cannot be written, when the data base cannot be
// read to its end, or when the data base changed while it was read.
//
// With more than one thread, a text of at least `splitFrom` bytes is read by two readers at once,
// the second from a likely record start about its middle; the first takes the second's records
// from the first record both began at the same place, where both read the same from then on, so
// the file is byte for byte the one a single reader makes.
inline constexpr std::uint64_t SmallestSplitText = 8 << 20;
// `readByTwo`, when given, tells whether the second reader's records were taken.
bool BuildPhaseCache(const std::string& databasePath, const DataBaseFingerprint& fingerprint,
                     const std::string& cachePath, std::uint64_t splitFrom = SmallestSplitText,
                     bool* readByTwo = nullptr);

}  // namespace tolvar
