// The screen's plot space and the plotter's, which every plot screen stores on entry.
#pragma once

namespace tolvar {

struct SessionState;

struct PlotSpaces {
  float plotXMax = 639;
  float plotYMax = 199;
  float plotterXMax = 11040;  // plotter units of 0.025 mm
  float plotterYMax = 7721;
};

// Stores both spaces in the session state.
void StorePlotConstants(SessionState& st);

// The stored spaces; a value never stored (or not above 0) is taken from PlotSpaces' own.
PlotSpaces StoredPlotSpaces(const SessionState& st);

}  // namespace tolvar
