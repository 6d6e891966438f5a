// Restoring one found phase: the remaining lines are rebuilt from the sample with the others.
#pragma once

namespace tolvar {

struct Session;

// Found phase v (1..n) leaves the list and the phases after it move down one place. The sample as
// first loaded (slot 7) becomes slot 2 again, keeping slot 2's elements, and every remaining
// found phase, in order, is matched again from its "ZDATA.BIN" record with its own K and
// intensity window and takes its lines out as at its acceptance; the statistics follow each one
// (and are refreshed once when no phase is left). Then every candidate is matched again.
void RebuildRemaining(Session& s, int v);

}  // namespace tolvar
