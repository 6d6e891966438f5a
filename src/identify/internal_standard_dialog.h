// The dialog of the matrix-flushing methods: which found phase is the internal standard, and at
// what wt% it was added to the sample.
#pragma once

#include "identify/quantify_view.h"

namespace tolvar {

// Takes the RIR column, asks for the internal standard (its RIR must be 1) and its wt%, and
// draws the screen in `method` (FlushedSampleMethod or OriginalSampleMethod). With no found phase
// of RIR 1 it says so and draws the screen in the adiabatic method instead.
void InternalStandardDialog(Session& s, QuantifyView& view, int method);

}  // namespace tolvar
