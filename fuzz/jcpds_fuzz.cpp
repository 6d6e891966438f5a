// Fuzz target: any bytes as a JCPDS reference file, read, turned into reference lines, named,
// checked against its cell, written as a data base record and read back the same.
#include <cstddef>
#include <cstdint>

#include "jcpds_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::jcpds::Run(data, size);
}
