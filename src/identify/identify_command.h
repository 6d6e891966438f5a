// `tolvar identify`: the fully automatic identification and adiabatic quantification of one
// sample, run without a terminal, for scripts and labs with many samples.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace tolvar {

// Runs the command on its arguments (those after "identify"); writes the report or the JSON
// object to `out` and problems to `err`. Returns the exit status: 0 done, 2 bad usage, 3 an
// input file missing or unusable.
int RunIdentifyCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);

extern const char* const IdentifyUsage;

}  // namespace tolvar
