// The file-error handler: every file step runs under a rule that reports or quietly skips a failure.
#pragma once

#include <functional>
#include <string_view>

#include "data/session_state.h"
#include "science/search_report.h"

namespace tolvar {

struct Session;

// From now on file failures are handled by `rule`.
void ProtectFiles(Session& s, FileRule rule);
// Ends a protected region. A failure outside one is still reported, never fatal.
void UnprotectFiles(Session& s);

// Runs one file step (returning 0 or a file error code) under the current rule: on success true;
// on a failure the rule runs, and either the step is tried again (a locked disk) or it is skipped
// and false is returned.
bool FileStep(Session& s, const std::function<int()>& step);
// The same, naming the file and the place for the session's searchReport, which is told of
// every failure that is not passed over in silence; the screen shows what it always shows.
bool FileStep(Session& s, const FilePlace& place, const std::function<int()>& step);

// A failure already reported with `code` is shown on row 23 again and stays until a key is
// pressed, so that it is read before the next screen is drawn over it. Nothing for code 0.
void HoldFileError(Session& s, int code);

// The words shown on the message row for a code; empty for a code that has none.
std::string_view FileErrorMessage(int code);

}  // namespace tolvar
