// The file-error handler: every file step runs under a rule that reports or quietly skips a failure.
#pragma once

#include <functional>
#include <string_view>

#include "frame/session.h"

namespace tolvar {

// From now on file failures are handled by `rule`.
void ProtectFiles(Session& s, FileRule rule);
// Ends a protected region. A failure outside one is still reported, never fatal.
void UnprotectFiles(Session& s);

// Runs one file step (returning 0 or a file error code) under the current rule: on success true;
// on a failure the rule runs, and either the step is tried again (a locked disk) or it is skipped
// and false is returned.
bool FileStep(Session& s, const std::function<int()>& step);

// The words shown on the message row for a code; empty for a code that has none.
std::string_view FileErrorMessage(int code);

}  // namespace tolvar
