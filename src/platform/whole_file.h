// Whole files in one step: a text written as a file's entire content, or a file read entire.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tolvar {

// Makes `text` the content of the file: written beside it and put in its place only when all of
// it is on the disk. Returns 0 or the failure code; after a failure the old file (if any) is as it
// was and no temporary is left.
int WriteWholeFile(Files& files, std::string_view name, std::string_view text);

// The whole content of a file, or the code of the failure (text then holds what was read).
int ReadWholeFile(Files& files, std::string_view name, std::string& text);

}  // namespace tolvar
