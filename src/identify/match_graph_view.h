// The drawing of the match graph: the standard's lines over the sample's on one 2-theta axis,
// the standard's coloured by how they matched, with the match figures around the two panels.
#pragma once

#include <vector>

#include "data/match_figures.h"
#include "data/pattern_slot.h"
#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"
#include "plot/step_line_cursor.h"

namespace tolvar {

struct Session;
struct SessionState;

struct MatchGraphView {
  float axisMin = 0, axisMax = 0;  // 2-theta, kept until the graph returns
  bool scaled = false;             // the next drawing shows the matched pairs with grid lines
  PlotPanel lower, upper;          // of the last drawing
  PlotPicture picture;             // the last drawing, for the plot file
};

// Colours of a standard line: matched within the intensity window, sample stronger by more,
// sample weaker by more; a missing line, and one below the missing-line threshold.
inline constexpr int PairInsideColour = 3;
inline constexpr int SampleStrongerColour = 15;
inline constexpr int SampleWeakerColour = 2;
inline constexpr int MissingColour = 4;
inline constexpr int WeakMissingColour = 14;

// The colour of a pair whose scaled sample intensity exceeds the standard's by `delta`.
int PairColour(float delta, float iew);

// 2-theta in degrees of a line.
float TwoThetaOf(const PatternLine& line);

// An intensity of the standard's scale in the sample's: divided by K. A K that cannot divide
// (never computed, 0) leaves the intensity as it is.
float InSampleScale(const MatchFigures& m, float intensity);

// The matched sample lines (slot 4) as the lower panel shows them in the scaled view: 2-theta and
// intensity in the sample's scale, 1-based.
struct PairSticks {
  std::vector<float> position{0};
  std::vector<float> intensity{0};
  PlotLines Lines() const { return {position, intensity, static_cast<int>(position.size()) - 1}; }
};
PairSticks MatchedSampleSticks(const SessionState& st);

// Clears the screen and draws the graph in the view asked for; the panels and the picture of the
// view are those of this drawing.
void DrawMatchGraph(Session& s, MatchGraphView& view);

// Rows 1 to 5 while the pairs are inspected: pair k of slots 8 and 4 and the scale factor that
// would make their intensities equal; k 0 (no pair on the axis) shows the header and the prompt.
void WritePairListing(Session& s, int k);

}  // namespace tolvar
