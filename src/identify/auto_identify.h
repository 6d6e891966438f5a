// The automatic identification: the best candidates accepted one after another without asking.
#pragma once

#include "frame/workspace.h"

namespace tolvar {

struct Session;

struct SessionState;

// The least AG FOM a candidate needs: 0 while the data base has not been read to its end; then
// minAgFom / ((1 - remainingIntensity) + 1), but never below 0.342 x weightSum.
float AutoIdentifyThreshold(const SessionState& st);

// Accepts, with "Subtract", the first candidate in table order that is not found yet and has an
// AG FOM at the threshold or above, at least minMatchedLines matched lines and a 3hp sum above
// 2, while more than minRemainingLinesStop lines remain; each accepted phase is written as a
// line under the cursor, and the candidates are matched again before the next choice. Stops
// when MaxSelectable phases are found, when no candidate qualifies, or when too few lines remain.
void AutoIdentify(Workspace s);

// Found phase k as a line at the cursor: k in 15 on 1, then its PhaseID and formula-and-name in
// 15 on 10.
void ShowAccepted(Workspace s, int k);

}  // namespace tolvar
