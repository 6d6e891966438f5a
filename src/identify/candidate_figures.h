// Copies the figures of the last match, and the phase in slot 1, into a candidate row.
#pragma once

#include "data/candidate.h"

namespace tolvar {

struct SessionState;

// R%, missing and matched counts, K, the 3hp sum, and slot 1's PhaseID, title and RIR. AG and
// Md-DEL are the caller's: storing and re-evaluating treat a match without pairs differently.
void TakeMatchFigures(const SessionState& st, Candidate& c);

}  // namespace tolvar
