// Matching every candidate again against the remaining sample lines.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Loads each candidate from "ZDATA.BIN" into slot 1, matches it against slot 2 and takes the new
// figures (AG FOM -1000 and Md-DEL 0.9 when nothing matched; 3000 less when none of the sample's
// elements is in the candidate's). The table is then sorted by AG FOM, largest first.
void ReevaluateCandidates(Workspace s);

}  // namespace tolvar
