// Text as a JSON string, for the commands' --json output.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// `text` quoted, with quote and backslash escaped and every byte outside printable ASCII written
// as \u00NN: files hold code page 437 bytes, so a byte is its own code rather than part of UTF-8.
std::string JsonString(std::string_view text);

}  // namespace tolvar
