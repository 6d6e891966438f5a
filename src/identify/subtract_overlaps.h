// The "Subtract" treatment of a phase's matched lines: the part of a sample line the phase does
// not explain stays among the remaining lines.
#pragma once

namespace tolvar {

struct SessionState;

// After a match: each pair whose scaled sample intensity exceeds the standard's by more than IEW
// adds a line to slot 3 (the sample line's d and angle, the excess divided by K, back in the
// sample's scale), and the pair's sample intensity in slot 4 becomes the standard's. Pairs
// within the window are taken whole.
void SubtractOverlaps(SessionState& st);

}  // namespace tolvar
