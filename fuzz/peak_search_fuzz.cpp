// Fuzz target: any bytes as the points of a scan, searched for peaks.
#include <cstddef>
#include <cstdint>

#include "peak_search_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::peak_search::Run(data, size);
}
