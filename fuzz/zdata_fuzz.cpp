// Fuzz target: any bytes as "ZDATA.BIN": records read at positions inside and past it, cut by the
// "N match" rule, and copied as data base records.
#include <cstddef>
#include <cstdint>

#include "zdata_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::zdata::Run(data, size);
}
