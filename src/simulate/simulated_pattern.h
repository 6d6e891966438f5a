// Building the powder pattern of a mixture from the standard phases in slots 1..n.
#pragma once

#include "data/pattern_slot.h"
#include "simulate/simulation_table.h"

namespace tolvar {

struct SessionState;

// Merges neighbouring lines of a slot whose lines run in decreasing d: a pair no more than
// `window` apart becomes one line at their intensity-weighted d with the summed intensity, and
// the scan starts again from the first line after every merge.
void CombineCloseLines(PatternSlot& slot, float window);

// Scales the lines of phase i (slot i) by its ISF%, drops those below the standard intensity
// background, puts all that remain into slot 1 by decreasing d, combines lines closer than the
// d-error window and normalises the result to 100. Slot 1 becomes the pattern "Simulate" (RIR 0,
// the table's elements and title) and slot 2 a copy of it.
void BuildSimulatedPattern(SessionState& st, const SimulationTable& table);

}  // namespace tolvar
