// Moving a candidate's line data from "ZDATA.BIN" into a pattern slot.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

// Fills slot `slot` from candidate n: its PhaseID, elements (upper case) and title, and the
// count, wavelength, RIR and lines of its "ZDATA.BIN" record; slot 1 gets the same count,
// wavelength and RIR. With nMatch above 0 only the nMatch strongest lines are kept, lines of
// equal intensity in their stored order. Returns the record's first d. A failed read is reported
// and leaves the lines read before it; a candidate outside the table leaves an empty slot.
float LoadCandidate(Workspace s, int n, int slot);

}  // namespace tolvar
