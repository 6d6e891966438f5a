// "TOLVAR.CON": the found phases carried from one search pass to the next.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

inline constexpr const char* FoundPhasesFileName = "TOLVAR.CON";

// Rewrites "TOLVAR.CON" whole with found phases 1..n, in their order, as phase records read back
// from "ZDATA.BIN", and remembers their PhaseIDs in savedFoundIds. File failures are reported
// and end the writing; the old file is deleted first, so a failed save never leaves the phases
// of an earlier save to be read again.
void SaveFoundPhases(Workspace s);

}  // namespace tolvar
