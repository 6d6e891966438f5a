// The table of a simulation: the phases of the mixture with their ISF%, RIR and wt%, and the two
// conversions between ISF% and wt%.
#pragma once

#include <array>
#include <string>

namespace tolvar {

inline constexpr int MaxSimulatedPhases = 7;

struct SimulatedPhase {
  std::string fileName;  // the data base the phase is read from
  std::string phaseId;   // as typed; empty when the phase was not found
  float isfPercent = 0;
  float rir = 0;
  float wtPercent = 0;
  float raw = 0;  // the unscaled value of the last conversion
};

// Phase i of the mixture is entry i (1..n) and is read into pattern slot i.
struct SimulationTable {
  std::array<SimulatedPhase, MaxSimulatedPhases + 1> phases;  // entry 0 unused
  int n = 0;
  std::string elements;  // the elements of every phase found, each followed by a blank
  std::string title;     // the PhaseID of every phase found, each followed by " / "

  SimulatedPhase& operator[](int i) { return phases[static_cast<std::size_t>(i)]; }
  const SimulatedPhase& operator[](int i) const { return phases[static_cast<std::size_t>(i)]; }
};

// wt% from ISF%: raw = ISF% / RIR (an RIR of 0 counts as 1), scaled so that the raw values add
// up to 100. All raw values 0 give wt% 0 throughout.
void WtFromIsf(SimulationTable& table);

// ISF% from wt%: raw = RIR x wt% (an RIR of 0 counts as 1), scaled to add up to 100 and then
// so that the largest is 100. When no ISF% comes out positive every ISF% is left at 0: there is
// no largest value to scale to, and nothing is simulated until one is positive again.
void IsfFromWt(SimulationTable& table);

// True when some phase of the table has a positive ISF%, so a pattern can be built.
bool AnyPositiveIsf(const SimulationTable& table);

}  // namespace tolvar
