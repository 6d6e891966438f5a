// Reporting a failure met while reading a file's bytes, under the current file-error rule.
#pragma once

#include <string_view>

#include "data/read_failure.h"
#include "frame/workspace.h"

namespace tolvar {

// Nothing for no failure; otherwise the failure is reported as a failed file step of the file
// `fileName` at the failure's place (the rule's message, lastFileError, the search report).
// Returns whether the reading went through.
bool ReportReadFailure(Workspace s, std::string_view fileName, const ReadFailure& failure);

}  // namespace tolvar
