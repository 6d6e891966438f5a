// The working files of the identification ("ZDATA.BIN", "TOLVAR.CON", and the ".CAN" and ".DB1"
// files named after a sample) and their removal when the program ends.
#pragma once

#include <string>
#include <string_view>

#include "frame/workspace.h"

namespace tolvar {

struct Session;

struct SessionState;

// The ".CAN" or ".DB1" (`extension`) file of the current sample (slot 2).
std::string SampleWorkingFile(const SessionState& st, std::string_view extension);

// Whether the program may write or delete the working file `name`: never when it is a file the
// user named as input (a sample called "KEEP.DB1", a data base chosen as "MIX.DB1").
bool MayUseWorkingFile(Workspace w, std::string_view name);

// Notes a working file made for a sample, so that it goes when the program ends even after
// another sample has been identified.
void NoteWorkingFile(SessionState& st, std::string_view name);

// Deletes "ZDATA.BIN", "TOLVAR.CON" and the ".CAN" and ".DB1" files of the current sample and of
// every sample identified during the run, under the quiet rule; never a file the user named as
// input. The screen is left as it is.
void RemoveWorkingFiles(Session& s);

}  // namespace tolvar
