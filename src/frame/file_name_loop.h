// The file-name loop of the actions that write a file: a name is asked until it can be written.
#pragma once

#include <functional>
#include <string>

namespace tolvar {

struct Session;

// Runs `ask` (which shows its prompt and returns the typed name) under the report rule until
// the name is that of a file that can be opened for reading or of one that does not exist yet.
// A name with a bad path or bad characters has its message shown on row 23 and is asked again;
// a new name passes without a message. A file the user named as input is replaced only when the
// user answers Y to the question on row 23; otherwise the name is asked again. Returns the name
// with `lastFileError` 0 and protection off.
std::string AskFileNameToWrite(Session& s, const std::function<std::string()>& ask);

}  // namespace tolvar
