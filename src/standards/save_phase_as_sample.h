// The standards menu's save As sample: the current phase written as a sample file.
#pragma once

namespace tolvar {

struct Session;

// Copies the phase (slot 2) to slot 1, asks for the file (proposing the PhaseID with ".DI") and
// writes slot 1 there in the sample layout, with its RIR and without line codes. Nothing
// happens when no phase has been read.
void SavePhaseAsSample(Session& s);

}  // namespace tolvar
