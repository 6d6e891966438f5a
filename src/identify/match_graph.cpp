#include "identify/match_graph.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <string_view>

#include "data/identification_screens.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/field_editor.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/element_penalty.h"
#include "identify/match_graph_view.h"
#include "plot/axis_range.h"
#include "plot/draw_stick.h"
#include "plot/plot_spaces.h"
#include "plot/save_plot_file.h"

namespace tolvar {
namespace {

constexpr std::string_view MenuLine =
    " 1: Subtract    2: Delete    3: Zoom    4: sCale    5: Plot    Esc: Ignor,Exit";
constexpr std::string_view ZoomPrompt = "    Input: 2Theata Minimum =           Maximum = ";
constexpr int FieldWidth = 15;
constexpr int StickColour = 3;

// What a key of the menu asks for; Redraw after a command that keeps the graph.
enum class MenuEnd { Redraw, Subtract, Delete, Ignore };

// Slot 2 in increasing 2-theta (1/d ascending, equal keys keeping their order); each line's code
// stays where it was.
void SortSampleLines(PatternSlot& slot) {
  const auto first = slot.lines.begin() + 1;
  const auto last = first + static_cast<long>(HeldLines(slot));
  auto key = [](const PatternLine& line) {
    const float k = 1.0f / line.d;
    return std::isnan(k) ? INFINITY : k;
  };
  std::vector<float> codes;
  for (auto i = first; i != last; ++i) codes.push_back(i->code);
  std::stable_sort(first, last, [&](const PatternLine& a, const PatternLine& b) { return key(a) < key(b); });
  for (std::size_t i = 0; i < codes.size(); ++i) (first + static_cast<long>(i))->code = codes[i];
}

AxisEnds SampleAxis(const PatternSlot& sample) {
  const std::size_t n = HeldLines(sample);
  if (n == 0) return AxisRange(TwoThetaUnit, 0, 0);
  return AxisRange(TwoThetaUnit, TwoThetaOf(sample.lines[1]), TwoThetaOf(sample.lines[n]));
}

char Letter(Key key) { return key.extended ? '\0' : static_cast<char>(std::toupper(key.code)); }

bool IsAny(Key key, std::string_view letters, int functionKey) {
  const char c = Letter(key);
  return (c != '\0' && letters.find(c) != std::string_view::npos) || (functionKey > 0 && key == keys::F(functionKey));
}

// A field of digits and "." edited until Enter; its text.
std::string NumberField(Session& s, int row, int col, std::string text, int ink) {
  FieldResult edited;
  do {
    int type = FieldUnsignedDecimal;
    edited = FieldEditor(s, text, type, row, col, FieldWidth, ink, 0);
    text = edited.text;
  } while (edited.endKey != keys::Enter);
  return text;
}

float FieldValue(const std::string& text) { return static_cast<float>(TextToNumber(text)); }

// The typed scale factor (ISF%) and, unless the window is fixed, the typed intensity window for
// the next match.
void TypeScaleAndWindow(Session& s) {
  SessionState& st = s.state;
  MatchFigures& m = st.match;
  ParameterSet& p = st.parameters;
  float isfPct = FieldValue(NumberField(s, 5, 37, NumberValueText(100 * m.ISF), 14));
  if (isfPct == 0) isfPct = 100 / m.K;
  m.ISF = isfPct / 100;
  m.K = 1 / m.ISF;
  st.keepScale = true;
  std::string iewText;
  if (p.iewMode != 1) {
    PrintAt(s.console, 5, 46, "Input IEW=? ", 2, 0);
    iewText = NumberField(s, 5, 58, NumberValueText(InSampleScale(m, m.IEW)), 10);
    p.fixedIew = FieldValue(iewText) * m.K;
    st.fixedIewOnce = true;
  }
  if (p.fixedIew == 0) p.fixedIew = m.IEW;
  if (iewText == "0") p.fixedIew = 0;
}

void MatchAgain(SessionState& st) {
  MatchPhase(st);
  ApplyElementPenalty(st);
}

// The first pair on the axis, or 0 when none is.
int FirstPairOnAxis(const MatchGraphView& view, const PairSticks& pairs) {
  const PlotLines lines = pairs.Lines();
  if (!AnyLineInRange(view.lower, lines)) return 0;
  int k = 1;
  while (k < lines.count && pairs.position[static_cast<std::size_t>(k)] < view.axisMin) ++k;
  return k;
}

// The pairs walked with the arrows on the scaled view until a scale factor is typed or Esc asks
// for the program's own; either way the phase is matched again.
void InspectPairs(Session& s, const MatchGraphView& view) {
  const PairSticks pairs = MatchedSampleSticks(s.state);
  PlotCanvas screenOnly{s.console};
  int k = FirstPairOnAxis(view, pairs);
  if (k > 0)
    DrawStick(screenOnly, view.lower, pairs.position[static_cast<std::size_t>(k)],
              pairs.intensity[static_cast<std::size_t>(k)], CursorColour);
  WritePairListing(s, k);
  for (;;) {
    const Key key = s.keyboard.Wait();
    if (key == keys::Right || key == keys::Left) {
      if (k == 0) continue;  // no pair on the axis to step to
      const CursorStep step = key == keys::Right ? CursorStep::Next : CursorStep::Previous;
      k = StepLineCursor(screenOnly, view.lower, pairs.Lines(), k, step, StickColour);
      WritePairListing(s, k);
    } else if (key == keys::Enter || IsAny(key, ".0123456789", 0)) {
      TypeScaleAndWindow(s);
      break;
    } else if (key == keys::Esc) {
      break;
    }
  }
  MatchAgain(s.state);
}

void Zoom(Session& s, MatchGraphView& view) {
  PrintAt(s.console, 2, 1, ZoomPrompt, 9, 0);
  s.console.NewLine();
  const float mn = FieldValue(NumberField(s, 2, 30, NumberValueText(view.axisMin), 15));
  const float mx = FieldValue(NumberField(s, 2, 50, NumberValueText(view.axisMax), 15));
  if ((mn <= 0 && mx <= 0) || mn < 0 || mx < 0) return;
  if (mx == 0) {
    view.axisMin = mn;
  } else if (mx > mn) {
    view.axisMin = mn;
    view.axisMax = mx;
  }
}

void WriteMenu(Console& console) {
  console.SetTextWindow(25, 25);
  PrintAt(console, 25, 1, MenuLine, 14, 0);
  console.SetTextWindow(1, 24);
}

// Waits for a menu key and runs its command.
MenuEnd MenuCommand(Session& s, MatchGraphView& view) {
  WriteMenu(s.console);
  for (;;) {
    const Key key = s.keyboard.Wait();
    if (IsAny(key, "1S", 1)) return MenuEnd::Subtract;
    if (IsAny(key, "2D", 2)) return MenuEnd::Delete;
    if (key == keys::Esc || IsAny(key, "IE", 0)) return MenuEnd::Ignore;
    if (IsAny(key, "3Z", 3)) {
      Zoom(s, view);
      return MenuEnd::Redraw;
    }
    if (IsAny(key, "4C", 4)) {
      view.scaled = true;
      return MenuEnd::Redraw;
    }
    if (IsAny(key, "5P", 5)) {
      SavePlotFile(s, MatchGraphPlotFile, view.picture);
      return MenuEnd::Redraw;
    }
  }
}

}  // namespace

int MatchGraph(Session& s) {
  SessionState& st = s.state;
  StorePlotConstants(st);
  SortSampleLines(st.slots[SampleSlot]);
  MatchGraphView view;
  const AxisEnds ends = SampleAxis(st.slots[SampleSlot]);
  view.axisMin = ends.axisMin;
  view.axisMax = ends.axisMax;
  for (;;) {
    DrawMatchGraph(s, view);
    if (view.scaled) {
      view.scaled = false;  // the scaled view lasts for one drawing
      InspectPairs(s, view);
      continue;
    }
    switch (MenuCommand(s, view)) {
      case MenuEnd::Subtract: return MatchSubtract;
      case MenuEnd::Delete: return MatchDelete;
      case MenuEnd::Ignore: return MatchIgnore;
      case MenuEnd::Redraw: break;
    }
  }
}

}  // namespace tolvar
