// The sample's ".CAN" file: a listing of the candidate table after a search pass.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Cuts candidateCount to maxUsedCandidates and rewrites the ".CAN" file beside the sample: a
// header with the SampleID, date and time, the title of the procedure in use, for the automatic
// procedures the search figures and a column header, then one row per candidate. Lines end in
// CR LF. The cut happens whether or not the file can be written; file failures are reported.
// A file the user named as input under that name (a sample called "X.CAN") is left alone.
void WriteCandidateListing(Workspace s);

}  // namespace tolvar
