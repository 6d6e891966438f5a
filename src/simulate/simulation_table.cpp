/*
 * Converts between ISF% and wt% through a shared raw field: each direction first writes unscaled
 * values there, then ScaleRawTo100 turns them into shares of 100 in the column picked by a member
 * pointer. Both conversions store the phase count limited to the table's capacity, while
 * AnyPositiveIsf only limits it for its own loop.
 */
#include "simulate/simulation_table.h"

namespace tolvar {

namespace {

// Every raw value times 100 / their sum (0 when the sum is 0), into `field`.
void ScaleRawTo100(SimulationTable& table, float SimulatedPhase::*field) {
  float sum = 0;
  for (int i = 1; i <= table.n; ++i) sum = sum + table[i].raw;
  const float f = sum == 0 ? 0.0f : 100 / sum;
  for (int i = 1; i <= table.n; ++i) table[i].*field = table[i].raw * f;
}

int Count(const SimulationTable& table) { return table.n < MaxSimulatedPhases ? table.n : MaxSimulatedPhases; }

}  // namespace

void WtFromIsf(SimulationTable& table) {
  table.n = Count(table);
  for (int i = 1; i <= table.n; ++i) {
    SimulatedPhase& p = table[i];
    p.raw = p.rir == 0 ? p.isfPercent : p.isfPercent / p.rir;
  }
  ScaleRawTo100(table, &SimulatedPhase::wtPercent);
}

void IsfFromWt(SimulationTable& table) {
  table.n = Count(table);
  for (int i = 1; i <= table.n; ++i) {
    SimulatedPhase& p = table[i];
    // Two phases of wt% 50 with RIR 2 and 1 get raw 100 and 50, then ISF% 66.67 and 33.33, and
    // finally 100 and 50.
    p.raw = p.rir == 0 ? p.wtPercent : p.rir * p.wtPercent;
  }
  ScaleRawTo100(table, &SimulatedPhase::isfPercent);
  float largest = 0;
  for (int i = 1; i <= table.n; ++i)
    if (table[i].isfPercent > largest) largest = table[i].isfPercent;
  for (int i = 1; i <= table.n; ++i) {
    float& isf = table[i].isfPercent;
    isf = largest > 0 ? isf / largest * 100 : 0.0f;
  }
}

bool AnyPositiveIsf(const SimulationTable& table) {
  for (int i = 1; i <= Count(table); ++i)
    if (table[i].isfPercent > 0) return true;
  return false;
}

}  // namespace tolvar
