#include "sample/edit_diffract.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "data/number_format.h"
#include "plot/axis_range.h"
#include "plot/draw_panel.h"
#include "plot/draw_stick.h"
#include "plot/plot_spaces.h"
#include "plot/save_plot_file.h"
#include "plot/step_line_cursor.h"

namespace tolvar {
namespace {

constexpr int StickColour = 3;
constexpr std::string_view LineTemplate = "#######.####";
constexpr std::string_view ListHeader = "No.     2theta     d-Space    Intensity";
constexpr std::string_view TitleText = "Two-Theta                         (TOLVAR98)";
constexpr std::string_view KeyHelp1 = " 1: 2theta   2: d-space   3: Zoom   4: d-2theta   5: Plot   6: Shift";
constexpr std::string_view KeyHelp2 =
    " Ins: Insert   Del: Delete                                             Esc: exit";

// The screen's state between its steps.
struct EditView {
  PlotPanel panel;
  PlotPicture picture;
  std::vector<float> position;   // 1-based, in the plot unit
  std::vector<float> intensity;  // 1-based
  int current = 0;               // 0 while no line is inside the axis range
  int remembered = 1;
};

float TwoTheta(const PatternLine& line) { return line.theta * RadToDeg * 2.0f; }

// Decreasing d-spacing: 1/d ascending, equal keys in their order.
void SortByDecreasingD(PatternSlot& slot) {
  const std::size_t n = HeldLines(slot);
  auto key = [](const PatternLine& line) {
    const float k = 1.0f / line.d;
    return std::isnan(k) ? INFINITY : k;
  };
  std::stable_sort(slot.lines.begin() + 1, slot.lines.begin() + 1 + static_cast<long>(n),
                   [&](const PatternLine& a, const PatternLine& b) { return key(a) < key(b); });
}

void TakePositions(const PatternSlot& slot, EditView& view) {
  const std::size_t n = HeldLines(slot);
  view.position.assign(n + 1, 0);
  view.intensity.assign(n + 1, 0);
  for (std::size_t i = 1; i <= n; ++i) {
    view.position[i] = TwoTheta(slot.lines[i]);
    view.intensity[i] = slot.lines[i].intensity;
  }
}

int LineCount(const EditView& view) { return static_cast<int>(view.position.size()) - 1; }

PlotLines Lines(const EditView& view) { return {view.position, view.intensity, LineCount(view)}; }

void Restart(Session& s, EditView& view) {
  PatternSlot& slot = s.state.slots[1];
  SortByDecreasingD(slot);
  TakePositions(slot, view);
  const int n = LineCount(view);
  const AxisEnds ends = n > 0 ? AxisRange(TwoThetaUnit, view.position[1], view.position[static_cast<std::size_t>(n)])
                              : AxisRange(TwoThetaUnit, 0, 0);
  view.panel = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, ends.axisMin, ends.axisMax);
}

void WriteHeader(PlotCanvas& canvas, const PatternSlot& slot) {
  PlotText(canvas, 2, 1, "pHaseid : " + slot.id, 7);
  PlotText(canvas, 3, 1, "Name    : " + slot.title, 7);
  PlotText(canvas, 4, 1, "Elements: " + slot.elements, 7);
  PlotText(canvas, 5, 1, "Lamda   =" + NumberItem(slot.Lamda), 7);
}

// Rows 2 to 7: the pattern's header, the list header and the current line.
void WriteLineRows(Session& s, const EditView& view) {
  PlotCanvas screenOnly{s.console};
  const PatternSlot& slot = s.state.slots[1];
  WriteHeader(screenOnly, slot);
  PrintAt(s.console, 6, 1, ListHeader, 10, 0);
  if (view.current < 1) return;
  const PatternLine& line = slot.lines[static_cast<std::size_t>(view.current)];
  const std::string values = FormatTemplate(TwoTheta(line), LineTemplate) + FormatTemplate(line.d, LineTemplate) +
                             FormatTemplate(line.intensity, LineTemplate);
  PrintAt(s.console, 7, 3, values, 14, 0);
  PrintAt(s.console, 7, 1, NumberItem(view.current), 14, 0);
}

void WriteKeyHelp(Console& console) {
  console.SetTextWindow(23, 25);
  console.Locate(23, 1);
  console.Color(14, 0);
  console.PrintLine(KeyHelp1);
  console.Color(10, 0);
  console.Print(KeyHelp2);
  console.Color(15, 0);
  console.SetTextWindow(1, 24);
}

void Redraw(Session& s, EditView& view) {
  s.console.Cls();
  view.picture = {};
  PlotCanvas canvas{s.console, &view.picture};
  const PatternSlot& slot = s.state.slots[1];
  DrawPanel(canvas, view.panel, EditDiffractStyle(TwoThetaUnit), slot.Lamda);
  WriteHeader(canvas, slot);
  PlotText(canvas, 22, 37, TitleText, 13);
  for (int i = 1; i <= LineCount(view); ++i)
    DrawStick(canvas, view.panel, view.position[static_cast<std::size_t>(i)],
              view.intensity[static_cast<std::size_t>(i)], StickColour);
  WriteKeyHelp(s.console);
}

// The line highlighted after a start or redraw: the remembered one, moved into the axis range.
void PlaceCurrentLine(Session& s, EditView& view) {
  const int n = LineCount(view);
  view.current = 0;
  if (AnyLineInRange(view.panel, Lines(view))) {
    int i = std::clamp(view.remembered, 1, n);
    auto at = [&](int k) { return view.position[static_cast<std::size_t>(k)]; };
    if (at(i) < view.panel.axisMin) {
      while (i < n && at(i) < view.panel.axisMin) ++i;
    } else {
      while (i > 1 && at(i) > view.panel.axisMax) --i;
    }
    view.current = i;
    PlotCanvas screenOnly{s.console};
    DrawStick(screenOnly, view.panel, at(i), view.intensity[static_cast<std::size_t>(i)], CursorColour);
  }
  WriteLineRows(s, view);
}

void StepCursor(Session& s, EditView& view, CursorStep step) {
  if (view.current < 1) return;
  PlotCanvas screenOnly{s.console};
  view.current = StepLineCursor(screenOnly, view.panel, Lines(view), view.current, step, StickColour);
  WriteLineRows(s, view);
}

void SavePlot(Session& s, EditView& view) {
  SavePlotFile(s, EditDiffractPlotFile, view.picture);
  if (view.current > 0) view.remembered = view.current;
  Redraw(s, view);
  PlaceCurrentLine(s, view);
}

bool IsKey(Key key, char letter) { return !key.extended && std::toupper(key.code) == letter; }

}  // namespace

void EditDiffract(Session& s) {
  SessionState& st = s.state;
  StorePlotConstants(st);
  st.plotUnit = TwoThetaUnit;
  s.console.SetGraphicsMode(true);
  EditView view;
  Restart(s, view);
  Redraw(s, view);
  PlaceCurrentLine(s, view);
  for (;;) {
    const Key key = s.keyboard.Wait();
    if (key == keys::Right) StepCursor(s, view, CursorStep::Next);
    else if (key == keys::Left) StepCursor(s, view, CursorStep::Previous);
    else if (IsKey(key, '5') || IsKey(key, 'P') || key == keys::F(5)) SavePlot(s, view);
    else if (key == keys::Esc) break;
  }
  SortByDecreasingD(st.slots[1]);
  st.plotUnit = TwoThetaUnit;
}

}  // namespace tolvar
