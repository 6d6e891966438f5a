// Fuzz target: any bytes as a typed answer line, and as the keys pressed in the field editor and
// at an answer prompt.
#include <cstddef>
#include <cstdint>

#include "typed_answer_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::typed_answer::Run(data, size);
}
