// How much of the measured pattern the found phases explain: the simulated intensities, the
// unassigned and residual lines, and the remaining-intensity and R fractions.
#pragma once

namespace tolvar {

struct SessionState;

// Fills row 9 of the found phases, slot 5 (unassigned lines), slot 6 (residual lines), adds any
// unassigned line missing from the remaining lines (slot 2), and computes rAll, rAssigned and
// remainingIntensity.
void RemainingStats(SessionState& st);
// The same, but remainingIntensity is left as it is.
void RemainingStatsForReport(SessionState& st);

}  // namespace tolvar
