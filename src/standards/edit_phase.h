// Standards menu "Edit/Diffract": the plot editor on the current phase.
#pragma once

namespace tolvar {

struct Session;

// Edits a copy of the current phase (slot 2) on the Edit/Diffract screen and hands every change
// back; nothing happens when the phase has no lines. The candidate table's first entry names the
// phase while it is edited. No menu mark changes.
void EditPhase(Session& s);

}  // namespace tolvar
