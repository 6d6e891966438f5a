// Fuzz target: any bytes as a standards data base, read record by record (skipping the lines of
// one record, reading the next into a slot), written back and read again, and searched for a
// PhaseID as the phase dialog searches it.
#include <cstddef>
#include <cstdint>

#include "database_target.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  return tolvar::fuzz::database::Run(data, size);
}
