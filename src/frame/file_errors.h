// The file-error handler: every file step runs under a rule that reports or quietly skips a failure.
#pragma once

#include <functional>
#include <string_view>

#include "data/session_state.h"
#include "frame/workspace.h"
#include "science/search_report.h"

namespace tolvar {

// From now on file failures are handled by `rule`.
void ProtectFiles(Workspace w, FileRule rule);
// Ends a protected region. A failure outside one is still reported, never fatal.
void UnprotectFiles(Workspace w);

// Runs one file step (returning 0 or a file error code) under the current rule: on success true;
// on a failure the rule runs, and either the step is tried again (a locked disk) or it is skipped
// and false is returned.
// Without a screen a failure is only noted (lastFileError, searchReport) and the step is skipped.
bool FileStep(Workspace w, const std::function<int()>& step);
// The same, naming the file and the place for the session's searchReport, which is told of
// every failure that is not passed over in silence; the screen shows what it always shows.
bool FileStep(Workspace w, const FilePlace& place, const std::function<int()>& step);

// A failure already reported with `code` is shown on row 23 again and stays until a key is
// pressed, so that it is read before the next screen is drawn over it. Nothing for code 0, nor
// without a screen.
void HoldFileError(Workspace w, int code);

// The words shown on the message row for a code; empty for a code that has none.
std::string_view FileErrorMessage(int code);

}  // namespace tolvar
