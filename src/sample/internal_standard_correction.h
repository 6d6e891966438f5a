// Correcting the sample's line positions with the lines of an internal standard mixed into it.
#pragma once

#include "frame/session.h"

namespace tolvar {

// The sample menu's "(i-s) Correction": method, match, correction, report and saving.
void InternalStandardCorrection(Session& s);

}  // namespace tolvar
