// The search passes and automatic acceptances of the fully automatic identification.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Repeats: the sample as first loaded (slot 7) becomes slot 2 again (keeping slot 2's
// elements), a search pass (the first one runs the setup), the candidates cut and numbered, the
// pass screen drawn, the sample stored as row 0 of the found phases, and the automatic
// identification, whose accepted phases are listed under "Phases found:". The time of each
// round is added to problemTime. While the data base is not read to its end the found phases
// are saved to "TOLVAR.CON" for the next pass to read first, and the next round starts with the
// found list emptied and the search counters reduced by the phases it will read again; Esc
// during a pass, or a round that could not read on in the data base, ends the repetition. The
// final screen and the quantification are the caller's.
void RunFullyAutomatic(Workspace s);

}  // namespace tolvar
