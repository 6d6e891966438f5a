// Text read from a file, made safe to print on a terminal or on stderr.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// `text` with every byte that a terminal could take as a command written as \xNN: the control
// bytes (0-31 and 127), the C1 controls U+0080 to U+009F, and any byte that is not part of a
// well-formed UTF-8 character (files hold code page 437 bytes, which the terminal's encoding
// does not). Well-formed UTF-8 and printable ASCII pass unchanged.
std::string PrintableText(std::string_view text);

}  // namespace tolvar
