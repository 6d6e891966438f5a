// The sample's ".DB1" file: a data base of every candidate the searches found for the sample.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Appends candidates 1..candidateCount to the ".DB1" file beside the sample (created when
// missing) as phase records, their texts padded to 8, 20 and 20 characters; candidates whose
// PhaseID is one of savedFoundIds are left out. File failures are reported and end the writing.
// A file the user named as input under that name (a sample or data base "X.DB1") is left alone.
void AppendCandidateBase(Workspace s);

}  // namespace tolvar
