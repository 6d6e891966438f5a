// Fuzz target: any bytes as "ZDATA.BIN"; candidates pointing into it (and beyond it) are loaded
// into pattern slots, with and without the "N match" rule, and appended to a ".DB1" file.
#include <cstddef>
#include <cstdint>

#include "zdata_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::zdata::Run(data, size);
}
