// Fuzz target: any bytes as a sample file, read into a pattern and read back from its text.
#include <cstddef>
#include <cstdint>

#include "sample_file_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::sample_file::Run(data, size);
}
