// Files named on the command line of the commands that run without a terminal.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace tolvar {

// Why the file at `path` cannot be read ("no such file", "it is a folder, not a file", ...), or
// empty when it can. Only plain files are accepted: a device or a pipe could block, or never end.
std::string CommandInputProblem(const std::string& path);

// Reads the whole file into `text`; returns why it cannot be had, or empty. A file above `maxBytes`
// is refused as "too large for a `kind`".
std::string ReadCommandInput(const std::string& path, std::uintmax_t maxBytes, std::string_view kind,
                             std::string& text);

}  // namespace tolvar
