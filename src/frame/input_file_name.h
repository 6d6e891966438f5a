// The file-name input: proposes a name with a default extension and edits it until Enter.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

struct Session;

// Asks for a file name where the cursor stands (right after a prompt). Proposes `defaultName`
// with its extension replaced by `defaultExt`; the name comes back as typed, so an extension
// the user types replaces the proposed one. Ends the line.
std::string InputFileName(Session& s, std::string_view defaultName, std::string_view defaultExt, int fieldType,
                          int width, int ink, int paper);

}  // namespace tolvar
