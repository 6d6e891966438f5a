// How much of the measured pattern the found phases explain: the simulated intensities, the
// unassigned and residual lines, and the remaining-intensity and R fractions.
#pragma once

#include "data/found_phase.h"
#include "data/pattern_slot.h"

namespace tolvar {

// The line lists the statistics read and write (1-based slots).
struct RemainingLines {
  PatternSlot& remaining;   // the sample lines no found phase has taken: read, and gains lines
  PatternSlot& unassigned;  // written: measured lines no found phase gives intensity to
  PatternSlot& residual;    // written: remaining lines with intensity that are not unassigned
};

struct RemainingFigures {
  float rAll = 1;                // deviation of the simulated from the measured pattern, a fraction
  float rAssigned = 1;           // the same over the lines the found phases explain
  float remainingIntensity = 1;  // intensity of the remaining lines over the measured intensity
};

// Fills the simulated row of `found` from its measured row and found phases 1..n, fills the
// unassigned and residual lines, adds any unassigned line missing from the remaining lines, and
// returns the fractions.
RemainingFigures RemainingStats(FoundPhaseList& found, const RemainingLines& lines);

}  // namespace tolvar
