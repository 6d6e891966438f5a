// The three-highest-peaks codes of a standard phase's lines.
#pragma once

namespace tolvar {

struct SessionState;

// Gives the strongest line of the slot code 7, the second 5, the third 3 and every other line 0,
// sets the slot's maxIntensity and keeps d and intensity of the three strongest lines in the
// session's highPeakD / highPeakIntensity (0 where the pattern has fewer lines). The lines end in
// decreasing order of d; among lines of equal d the order of the intensity ranking is reversed.
// A slot with no lines gets maxIntensity 0.
void AssignPeakCodes(SessionState& st, int slot);

}  // namespace tolvar
