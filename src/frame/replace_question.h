// The one-key question asked before the program replaces a file the user may want to keep.
#pragma once

#include <string_view>

namespace tolvar {

struct Session;

enum class ReplaceReason { Exists, UserInput };

// Asks on the message row (row 23) whether the file may be replaced: Y (or y) replaces, any other
// key (Esc, N, Enter) keeps the old file. The row is blank again afterwards.
bool ConfirmReplace(Session& s, ReplaceReason reason);

// Whether a file the program is about to write under `name` may go: always, unless it is one of
// the files the user named as input (frame/user_inputs.h); then only when the user says so.
bool MayReplace(Session& s, std::string_view name);

}  // namespace tolvar
