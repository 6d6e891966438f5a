// One search pass: standard phases read from "TOLVAR.CON" and the standards data base, matched
// against the remaining sample lines, and the candidates kept.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Reads phases into slot 1 until the data base ends, Esc is pressed or the candidate table is
// full, matches each against slot 2 and stores the candidates; then appends them to the ".DB1"
// file, sorts them by AG FOM (largest first), adds the elapsed time to searchTime and writes
// the ".CAN" listing (which cuts the table to maxUsedCandidates). A pass with the data base
// already exhausted reads nothing and leaves an empty table. The first pass of an
// identification (empty search marker) runs the startIdentification hook first (on a screen). When
// continueFromFound is set, the found phases saved in "TOLVAR.CON" are read first, without the
// element filter; the data base then goes on where the last pass left it.
void SearchPass(Workspace s);

}  // namespace tolvar
