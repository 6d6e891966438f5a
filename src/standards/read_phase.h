// The standards menu's Read phase: one phase read from a data base by its PhaseID.
#pragma once

namespace tolvar {

struct Session;

// Shows the parameters screen, then reads a phase into slot 1 with the phase dialog. A phase
// read becomes the current phase (slot 2) with the "Read phase" mark alone, and its PhaseID and
// title go to candidate entry 1; otherwise the current phase and the marks stay as they were.
void ReadPhase(Session& s);

}  // namespace tolvar
