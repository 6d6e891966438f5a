// The floor of reading a data base: fetching a file's bytes and converting every number in it,
// with nothing else done. The program's readers are measured against it.
#pragma once

#include <string>

namespace tolvar::gen {

struct NumberFloorCount {
  long bytes = 0;
  long numbers = 0;
  double sum = 0;  // of every number, so that no conversion can be left out
};

// Reads the file in large blocks and converts with std::from_chars every number that starts at a
// digit, a "." or a "-" (a PhaseID "33-1161" gives 33 and -1161). Returns 0, or the errno of a
// failure to open or read.
int ConvertFileNumbers(const std::string& path, NumberFloorCount& count);

}  // namespace tolvar::gen
