// Fuzz target: any bytes as an HPGL plot file, drawn as SVG and PNG.
#include <cstddef>
#include <cstdint>

#include "hpgl_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::hpgl::Run(data, size);
}
