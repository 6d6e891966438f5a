// Correcting the sample's line positions with the lines of an internal standard mixed into it.
#pragma once

#include <string_view>

namespace tolvar {

struct Session;
struct SessionState;

// The sample menu's "(i-s) Correction": method, match, correction, report and saving.
void InternalStandardCorrection(Session& s);

// The mark a saved corrected pattern's title gets for a method (1 linear interpolation, 2 closest
// line) and a save form (1 subtract, 2 delete, 3 include); empty for any other pair.
std::string_view AppliedMark(int method, int form);

// Saving with "Subtract": every pair of the last K report (sample line in slot 4 at the
// standard's scale, standard line in slot 8) whose sample line is stronger than the standard line
// by more than IEW leaves the excess, back at the sample's scale, as a line appended to slot 3;
// its slot-4 intensity becomes the standard's. Weaker excesses count as pure internal standard.
void SubtractInternalStandard(SessionState& st);

}  // namespace tolvar
