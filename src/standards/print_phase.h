// The standards menu's Print: a listing of the current phase written to a ".PRN" file.
#pragma once

namespace tolvar {

struct Session;

// Copies the phase (slot 2) to slot 1, asks for the listing file (proposing the PhaseID with
// ".PRN") and writes the listing of slot 1 there. Nothing happens when no phase has been read.
void PrintPhase(Session& s);

}  // namespace tolvar
