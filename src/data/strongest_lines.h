// The "N match" rule: a candidate's lines cut to its strongest ones.
#pragma once

#include "data/pattern_slot.h"

namespace tolvar {

// Sorts the pattern's lines strongest first (ties keep their order; a NaN intensity counts as the
// weakest) and keeps at most nMatch of them.
void KeepStrongestLines(PatternSlot& pattern, int nMatch);

}  // namespace tolvar
