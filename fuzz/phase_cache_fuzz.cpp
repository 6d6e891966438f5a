// Fuzz target: any bytes as a data base cache whose hashes all hold, read record by record through
// the cache and through the data base source beside its text.
#include <cstddef>
#include <cstdint>

#include "phase_cache_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::phase_cache_file::Run(data, size);
}
