// The first failure met while reading one of the program's files from its bytes.
#pragma once

#include <string>

namespace tolvar {

// The program's file error code (0: the reading went through), where in the file it failed (a
// field's name, "line 3", "pair 2 of 12") and, when the code alone does not say it, why. The file's
// name is not known to a reader of bytes: whoever opened the file adds it when reporting.
struct ReadFailure {
  int code = 0;
  std::string where;
  std::string detail;

  explicit operator bool() const { return code != 0; }
};

}  // namespace tolvar
