/*
 * Computes the figures of the found phases from the remaining, unassigned and residual slots and
 * stores both R values; the entry point called decides whether the remaining intensity is stored
 * too.
 */
#include "identify/remaining_stats.h"

#include "data/session_state.h"
#include "data/slot_table.h"
#include "science/remaining_stats.h"

namespace tolvar {

namespace {

RemainingFigures Compute(SessionState& st) {
  const RemainingLines lines{st.slots[RemainingSlot], st.slots[UnassignedSlot], st.slots[ResidualSlot]};
  RemainingFigures figures = RemainingStats(st.foundPhases, lines);
  st.rAll = figures.rAll;
  st.rAssigned = figures.rAssigned;
  return figures;
}

}  // namespace

void RemainingStats(SessionState& st) { st.remainingIntensity = Compute(st).remainingIntensity; }

void RemainingStatsForReport(SessionState& st) { Compute(st); }

}  // namespace tolvar
