// Fuzz target: any bytes as a sample parameter file, read into the table and parsed.
#include <cstddef>
#include <cstdint>

#include "parameter_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::parameter_file::Run(data, size);
}
