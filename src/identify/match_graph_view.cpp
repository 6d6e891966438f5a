/*
 * Draws the last match as two stick panels over one 2-theta range, with its figures written around
 * them. DrawMatchGraph clears the screen, makes both panels from the axis limits in the view,
 * draws the lower panel with the sample and then the upper one with the standard. The session's
 * slots and match figures are only read; the panels and the picture go back into the view. Slots 8
 * and 4 run in parallel, line k of one paired with line k of the other. Their intensities are in
 * the standard's scale, so InSampleScale divides them by K before they are drawn or listed.
 */
#include "identify/match_graph_view.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "data/label_3hp.h"
#include "data/line_position.h"
#include "data/number_format.h"
#include "frame/session.h"
#include "plot/draw_panel.h"
#include "plot/draw_stick.h"

namespace tolvar {
namespace {

constexpr int StickColour = 3;
constexpr std::string_view FigureFormat = "#.#####";
constexpr std::string_view PairFormat = "#######.####";

const PatternSlot& Slot(const SessionState& st, int n) { return st.Slot(n); }

int Lines(const PatternSlot& slot) { return static_cast<int>(HeldLines(slot)); }

const PatternLine& LineOf(const PatternSlot& slot, int i) { return slot.Line(i); }

// Row 1: "MATCH= " with its letters in their own colours; rows 2 to 6: the pair counts and the
// d deviations.
void WriteCounts(PlotCanvas& canvas, const MatchFigures& m) {
  constexpr struct {
    char letter;
    int colour;
  } Letters[] = {{'M', 3}, {'A', 7}, {'T', 2}, {'C', 4}};
  // The four letters take columns 67 to 70, which leaves col at 71 for the H, the equals sign and
  // the count.
  int col = 67;
  for (const auto& l : Letters) PlotText(canvas, 1, col++, std::string(1, l.letter), l.colour);
  PlotText(canvas, 1, col, "H= " + FormatTemplate(m.MAT, "###"), 3);
  // Each label is padded to 14 characters, so from column 60 the values start at column 74, right
  // below the count of row 1. A label of another length would break that column.
  const struct {
    std::string_view label;
    float value;
    std::string_view format;
    int colour;
  } rows[] = {{"      LOWERI= ", m.LOWERI, "###", 7},
              {"     HIGHERI= ", m.HIGHERI, "###", 2},
              {"     MISSING= ", m.MIS, "###", 4},
              {"      Md-DEL= ", m.MdDEL, FigureFormat, 5},
              {"    MAXd-DEL= ", m.MAXdDEL, FigureFormat, 9}};
  int row = 2;
  for (const auto& r : rows) PlotText(canvas, row++, 60, std::string(r.label) + FormatTemplate(r.value, r.format), r.colour);
}

// Row 23: the figures of the match, each in its own colour.
void WriteFigures(PlotCanvas& canvas, const MatchFigures& m) {
  // ISF is held as a fraction and shown as a percentage. IEW is held in the standard's scale and
  // divided by K here: a window of 10 with K 2 shows as 5.
  const struct {
    std::string text;
    int colour;
  } items[] = {
      {"AG= " + FormatTemplate(m.AG, "#####.##"), 2},
      {",  R%= " + FormatTemplate(m.Rpct, "####.##"), 14},
      {",  ISF%= " + FormatTemplate(100 * m.ISF, "###.##"), 6},
      {",  IEW= " + FormatTemplate(InSampleScale(m, m.IEW), "###.##"), 2},
      {",  USED= " + FormatTemplate(m.USED, "##"), 3},
      {",  3hp= " + Label3hp(m.S3hp), 9},
  };
  int col = 1;
  for (const auto& item : items) {
    PlotText(canvas, 23, col, item.text, item.colour);
    col += static_cast<int>(item.text.size());
  }
}

std::string CandidateTitle(const SessionState& st) {
  // Candidates count from 1. Index 0 or one past the end gives blanks as wide as a title instead
  // of reading outside the vector.
  const int n = st.currentSn;
  if (n < 1 || n >= static_cast<int>(st.candidates.size())) return std::string(CandidateTitleWidth, ' ');
  return FixedWidth(st.candidates[static_cast<std::size_t>(n)].title, CandidateTitleWidth);
}

// The texts drawn with the lower panel: rows 1 to 6, 15, 16 and 20 to 23.
void WriteLowerTexts(PlotCanvas& canvas, const SessionState& st) {
  WriteCounts(canvas, st.match);
  PlotText(canvas, 15, 1, st.foundPhases.n == 0 ? "Measured" : "Remain", 3);
  PlotText(canvas, 16, 1, Slot(st, 2).id, 3);
  PlotText(canvas, 20, 1, "2*Theta", 13);
  PlotText(canvas, 21, 1, "d-Space", 13);
  PlotText(canvas, 22, 1, CandidateTitle(st), 2);
  PlotText(canvas, 22, 71, "(TOLVAR98)", 13);
  WriteFigures(canvas, st.match);
}

void DrawLowerSticks(PlotCanvas& canvas, const MatchGraphView& view, const SessionState& st) {
  // The scaled view shows only the matched lines, from slot 4; the plain view shows every line of
  // slot 2 with its intensity as stored. Element 0 of the pair vectors is a filler, hence the
  // start at 1.
  if (view.scaled) {
    const PairSticks pairs = MatchedSampleSticks(st);
    for (std::size_t k = 1; k < pairs.position.size(); ++k)
      DrawStick(canvas, view.lower, pairs.position[k], pairs.intensity[k], StickColour);
    return;
  }
  const PatternSlot& sample = Slot(st, 2);
  for (int i = 1; i <= Lines(sample); ++i)
    DrawStick(canvas, view.lower, TwoThetaOf(LineOf(sample, i)), LineOf(sample, i).intensity, StickColour);
}

// The standard's lines: each matched one coloured by its pair's intensity difference (both in the
// standard's scale), then the missing ones.
void DrawStandardSticks(PlotCanvas& canvas, const MatchGraphView& view, const SessionState& st) {
  const MatchFigures& m = st.match;
  const PatternSlot& standard = Slot(st, 8);
  const PatternSlot& sample = Slot(st, 4);
  // The shorter slot bounds the loop, so no line is read without its partner.
  const int pairs = std::min(Lines(standard), Lines(sample));
  for (int k = 1; k <= pairs; ++k) {
    const PatternLine& line = LineOf(standard, k);
    // The difference is taken before dividing by K, because IEW is in the standard's scale too.
    // With standard 50, sample 65, IEW 10 and K 2, delta is 15, the stick gets
    // SampleStrongerColour and is drawn 25 high.
    const float delta = LineOf(sample, k).intensity - line.intensity;
    DrawStick(canvas, view.upper, TwoThetaOf(line), InSampleScale(m, line.intensity), PairColour(delta, m.IEW));
  }
  const PatternSlot& missing = Slot(st, 6);
  for (int i = 1; i <= Lines(missing); ++i) {
    const PatternLine& line = LineOf(missing, i);
    // The threshold is compared with the undivided intensity; a line exactly at it still gets
    // MissingColour.
    const int colour = line.intensity < m.MissThreshold ? WeakMissingColour : MissingColour;
    DrawStick(canvas, view.upper, TwoThetaOf(line), InSampleScale(m, line.intensity), colour);
  }
}

std::string PairRow(std::string_view label, float intensity, float d, float twoTheta) {
  return std::string(label) + FormatTemplate(intensity, PairFormat) + FormatTemplate(d, PairFormat) +
         FormatTemplate(twoTheta, PairFormat);
}

}  // namespace

// Both limits belong to the window: with iew 10, a delta of 10 or -10 is inside, 10.5 is stronger
// and -10.5 weaker.
int PairColour(float delta, float iew) {
  if (delta > iew) return SampleStrongerColour;
  if (delta < -iew) return SampleWeakerColour;
  return PairInsideColour;
}

// theta is stored in radians and is half the plotted angle: about 0.2618 becomes 15 degrees and
// then 30.
float TwoThetaOf(const PatternLine& line) { return line.theta * RadToDeg * 2.0f; }

float InSampleScale(const MatchFigures& m, float intensity) {
  // The negated comparison also catches a NaN, which a test for K <= 0 would let through. Infinity
  // needs its own test, since dividing by it would flatten the sticks to 0.
  if (!(m.K > 0) || !std::isfinite(m.K)) return intensity;
  return intensity / m.K;
}

PairSticks MatchedSampleSticks(const SessionState& st) {
  // The vectors begin with one filler element, so push_back puts line k at index k, as
  // PairSticks::Lines expects when it subtracts 1 from the size.
  PairSticks sticks;
  const PatternSlot& sample = Slot(st, 4);
  for (int k = 1; k <= Lines(sample); ++k) {
    sticks.position.push_back(TwoThetaOf(LineOf(sample, k)));
    sticks.intensity.push_back(InSampleScale(st.match, LineOf(sample, k).intensity));
  }
  return sticks;
}

void DrawMatchGraph(Session& s, MatchGraphView& view) {
  const SessionState& st = s.state;
  Console& console = s.console;
  if (!console.GraphicsMode()) console.SetGraphicsMode(true);
  console.Color(15, 0);
  console.Cls();
  // Emptied before the canvas takes its address; otherwise the sticks of the previous drawing
  // would stay in the picture.
  view.picture = {};
  PlotCanvas canvas{console, &view.picture};
  // The caller must have set axisMin and axisMax. Both panels get the same pair, which keeps the
  // standard comparable with the sample.
  view.lower = MakePlotPanel(MatchLowerPlace, TwoThetaUnit, view.axisMin, view.axisMax);
  view.upper = MakePlotPanel(MatchUpperPlace, TwoThetaUnit, view.axisMin, view.axisMax);
  DrawPanel(canvas, view.lower, MatchLowerStyle(view.scaled), Slot(st, 2).Lamda);
  WriteLowerTexts(canvas, st);
  DrawLowerSticks(canvas, view, st);
  // Lamda comes from slot 2 here as well, not from the standard's slot, so both panels are drawn
  // with one value.
  DrawPanel(canvas, view.upper, MatchUpperStyle(view.scaled), Slot(st, 2).Lamda);
  PlotText(canvas, 9, 1, "Standard", 2);
  PlotText(canvas, 10, 1, Slot(st, 1).id, 2);
  DrawStandardSticks(canvas, view, st);
}

void WritePairListing(Session& s, int k) {
  Console& console = s.console;
  const SessionState& st = s.state;
  const MatchFigures& m = st.match;
  PrintAt(console, 1, 1, "            Intensity     d-Space     2Theata", 7, 0);
  const PatternSlot& standard = Slot(st, 8);
  const PatternSlot& sample = Slot(st, 4);
  if (k >= 1 && k <= std::min(Lines(standard), Lines(sample))) {
    const PatternLine& t = LineOf(standard, k);
    const PatternLine& u = LineOf(sample, k);
    const float ti = InSampleScale(m, t.intensity), ui = InSampleScale(m, u.intensity);
    const float tt = TwoThetaOf(t), ut = TwoThetaOf(u);
    PrintAt(console, 2, 1, PairRow("Standard ", ti, t.d, tt), 2, 0);
    PrintAt(console, 3, 1, PairRow("Measuerd ", ui, u.d, ut), 3, 0);
    // Standard minus sample, in the sample's scale: the opposite sign of the delta that chooses
    // the stick colour.
    PrintAt(console, 4, 1, PairRow("Different", ti - ui, t.d - u.d, tt - ut), 9, 0);
    // The ratio is the same in either scale, since both intensities share the factor K. With ISF
    // 0.5, sample 60 and standard 40 the proposal is 100 * 0.5 * 1.5 = 75.
    const float proposed = 100.0f * m.ISF * (u.intensity / t.intensity);
    PrintAt(console, 5, 1, "Proposed ISF%=" + FormatTemplate(proposed, "####.##"), 14, 0);
  }
  PrintAt(console, 5, 24, "Input ISF%=?", 6, 0);
}

}  // namespace tolvar
