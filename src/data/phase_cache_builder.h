// Makes the cache of a standards data base: every record read once with PhaseRecordReader, so
// that every number is the same float the search would read from the text.
#pragma once

#include <string>

#include "data/data_base_fingerprint.h"

namespace tolvar {

// Writes the cache of the data base at `databasePath` (whose fingerprint, taken before, is
// `fingerprint`) to `cachePath`: written beside it under a temporary name and renamed into place
// whole. False, leaving nothing behind, when it cannot be written, when the data base cannot be
// read to its end, or when the data base changed while it was read.
bool BuildPhaseCache(const std::string& databasePath, const DataBaseFingerprint& fingerprint,
                     const std::string& cachePath);

}  // namespace tolvar
