/*
 * Copies the default sizes of both drawing spaces into the session state and reads them back,
 * replacing each unusable value on its own.
 */
#include "plot/plot_spaces.h"

#include "data/session_state.h"

namespace tolvar {
namespace {

// A NaN fails the comparison too and so gives the fallback.
float OrDefault(float stored, float fallback) { return stored > 0 ? stored : fallback; }

}  // namespace

void StorePlotConstants(SessionState& st) {
  const PlotSpaces spaces;
  st.plotXMax = spaces.plotXMax;
  st.plotYMax = spaces.plotYMax;
  st.plotterXMax = spaces.plotterXMax;
  st.plotterYMax = spaces.plotterYMax;
}

PlotSpaces StoredPlotSpaces(const SessionState& st) {
  const PlotSpaces fallback;
  return {OrDefault(st.plotXMax, fallback.plotXMax), OrDefault(st.plotYMax, fallback.plotYMax),
          OrDefault(st.plotterXMax, fallback.plotterXMax), OrDefault(st.plotterYMax, fallback.plotterYMax)};
}

}  // namespace tolvar
