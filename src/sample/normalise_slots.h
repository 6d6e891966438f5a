// Scaling a pattern's intensities so that its strongest line has 100.
#pragma once

namespace tolvar {

struct SessionState;

// Normalises slots first to last unless a file error is pending. A slot whose strongest line is
// not above 0 (no lines, or all intensities 0) is left as it is.
void NormaliseSlots(SessionState& st, int first, int last);

}  // namespace tolvar
