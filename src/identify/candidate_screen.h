// The identification screen: the candidate table (the S-M table), the found phases, the state of
// the remaining lines, and the commands of its two bars.
#pragma once

namespace tolvar {

struct Session;

// Draws the screen and runs its keys until a command ends it. currentSn then tells the procedure
// what to do: 1 or more, the candidate chosen with Enter; 0, search on; -1, leave the procedure.
// Slot 2 holds the remaining lines and slot 7 the sample as first loaded. While the screen runs,
// a phase read by its PhaseID is first looked for in the table.
void CandidateScreen(Session& s);

}  // namespace tolvar
