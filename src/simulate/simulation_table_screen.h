// The table screen of a simulation: ISF%, RIR and wt% of each phase edited, converted and
// turned into the simulated pattern with F2 to F6.
#pragma once

#include "simulate/simulation_table.h"

namespace tolvar {

struct Session;

// Shows the table and runs its keys. True when F6 built the pattern, false after Esc or when
// there is nothing to weigh (no phase, or phase 1 without lines).
bool RunSimulationTable(Session& s, SimulationTable& table);

}  // namespace tolvar
