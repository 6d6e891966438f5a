// Fuzz target: any bytes as a scan file for our own readers (GSAS, the XRDML and CIF headers).
#include <cstddef>
#include <cstdint>

#include "scan_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::scan_file::Run(data, size);
}
