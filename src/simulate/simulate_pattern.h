// The simulation dialogue: the phases of a mixture chosen, read and weighted on the table
// screen, and their powder pattern built.
#pragma once

#include "simulate/simulation_table.h"

namespace tolvar {

struct Session;

// Runs the whole dialogue. When a pattern was made, slots 1 and 2 hold it with the PhaseID
// "Simulate"; after Esc, or when the first phase was not found, slot 1 has no lines.
void simulatePattern(Session& s);

// The number of phases asked on a cleared screen: 1 to 7, or 0 when the answer is below 1
// (an empty answer too). Larger numbers are asked again.
int AskPhaseCount(Session& s);

// Asks the data base file name and PhaseID of phases 1..table.n on rows 7 onwards.
void AskPhaseSources(Session& s, SimulationTable& table);

// Reads phase i of the table into slot i at 1.5418 angstrom, fills its ISF% and RIR and builds
// the combined elements and title; the elements also become the sample's element list.
void ReadSimulatedPhases(Session& s, SimulationTable& table);

}  // namespace tolvar
