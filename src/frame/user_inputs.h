// The files the user named as input during the run (samples read or typed in, data bases chosen).
// The working files and the names the program makes from a sample's name never remove one of them,
// nor replace one without asking.
#pragma once

#include <string_view>

#include "frame/workspace.h"

namespace tolvar {

struct Session;

struct SessionState;

// Adds a file the user named as input; an empty name or one noted already is passed over.
void NoteUserInput(SessionState& st, std::string_view name);

// Whether `name` is one of those files (the same file, whatever the spelling or link).
bool IsUserInput(Workspace w, std::string_view name);

}  // namespace tolvar
