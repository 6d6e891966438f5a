// Correcting line positions by the deviation of the nearest matched internal-standard line.
#pragma once

#include <vector>

namespace tolvar {

struct SessionState;

// The angles (theta, degrees) halfway between neighbouring matched sample lines of slot 4, one
// for each of the first n - 1 pairs: a line beyond boundary k belongs to pair k + 1.
std::vector<float> ClosestLineBoundaries(const SessionState& st);

// Sets correctionMark and shifts every line of slots 2 and 3 by dDelta and tthDelta of the pair
// whose region it lies in; k starts at the first pair for each slot and steps on at most once per
// line. d and the angle are shifted separately, neither recomputed from the other. Without
// matched pairs nothing moves.
void ClosestLineCorrection(SessionState& st);

}  // namespace tolvar
