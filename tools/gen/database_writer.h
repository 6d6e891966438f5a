// Writing a generated standards data base in one stream, fast enough for a million phases.
#pragma once

#include <cstdint>
#include <string_view>

#include "platform/files.h"

namespace tolvar::gen {

struct DatabaseOptions {
  long phases = 0;  // at most MaxGeneratedPhases
  std::uint64_t seed = 1;
  bool endMarker = false;  // end with a "0000" record rather than at the end of the file
};

// Writes phases 0 to phases - 1 of PhaseGenerator(seed, phases), each record byte for byte as
// WritePhaseRecord writes it. The file replaces `name` only once it is whole. Returns 0 or the
// file error code of the first failure (Overflow for a phase count out of range).
int WriteGeneratedDatabase(Files& files, std::string_view name, const DatabaseOptions& options);

}  // namespace tolvar::gen
