// Weight percentages of the found phases from their scale factors and reference intensity ratios.
#pragma once

#include "data/found_phase.h"

namespace tolvar {

// The adiabatic principle: the found phases are the whole crystalline sample. Fills rawWt and
// wtConcentration of phases 1..n; the concentrations add up to 100. An RIR of 0 counts as 1.
void AdiabaticWeights(FoundPhaseList& found);

enum class FlushedBasis { FlushedSample, OriginalSample };

// Matrix flushing with found phase `standard` (1..n, RIR 1) added at `standardWtPct` percent.
// For the original sample the internal standard is taken out again and shows 0. Returns the
// amorphous share: 100 less the concentrations, never below 0.
float MatrixFlushingWeights(FoundPhaseList& found, int standard, float standardWtPct, FlushedBasis basis);

// The first found phase whose RIR is exactly 1, or 0 when there is none.
int DefaultInternalStandard(const FoundPhaseList& found);

}  // namespace tolvar
