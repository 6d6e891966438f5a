/*
 * Draws the measured pattern, its share by found phase and the unexplained lines as three panels
 * on one 2-theta axis, and runs the key loop of that screen. showSmPlot takes the axis from the
 * measured lines, then draws and waits; a zoom or a save leads back to a full redraw. While
 * drawing on the screen, Draw also records two pictures, and SavePlotFiles writes those, so the
 * files show what was drawn last.
 */
#include "identify/sm_table_plot.h"

#include <cctype>
#include <cmath>
#include <string>

#include "data/found_phase.h"
#include "data/number_format.h"
#include "data/replace_extension.h"
#include "data/slot_table.h"
#include "data/typed_answer.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/output_file_dialog.h"
#include "frame/replace_question.h"
#include "frame/session.h"
#include "plot/axis_range.h"
#include "plot/draw_panel.h"
#include "plot/draw_stick.h"
#include "plot/plot_spaces.h"
#include "plot/save_plot_file.h"

namespace tolvar {
namespace {

constexpr float DegreesPerRadian = 57.2958f;
constexpr float SameLine = 0.001f;  // d-spacing within which a phase line explains a measured one
constexpr std::string_view KeyLine =
    " 1: s-m Table               3: Zoom                5: Plot            Esc: Exit";
constexpr std::string_view ZoomPrompt = "    Input: 2Theata Minimum =           Maximum = ";
constexpr std::string_view FilePrompt = "To Save the plot, Input your file name (without extinsion): ";

struct SmPlotView {
  float axisMin = 0, axisMax = 0;
  // 1 until the first save has dealt with the ".HPM" file, then 2: later saves in the same view
  // write the ".HPC" file alone.
  int fileStage = 1;
  PlotPicture all;       // the whole screen: the ".HPC" file
  PlotPicture measured;  // the bottom panel with its texts: the ".HPM" file
};

// Theta is in radians, the result in degrees: 0.25 gives 2 * 57.2958 * 0.25, about 28.65.
float TwoTheta(float theta) { return 2.0f * DegreesPerRadian * theta; }

// The number of lines that can be read. Entry 0 is no line, so 21 entries hold 20; a lineCount of
// 25 is cut to 20, and a negative one to 0.
int LinesOf(const FoundPhase& phase) {
  const float held = static_cast<float>(phase.lines.empty() ? 0 : phase.lines.size() - 1);
  return static_cast<int>(std::max(0.0f, std::min(phase.lineCount, held)));
}

// Texts drawn on the screen and into the given pictures.
void Text(Console& console, std::initializer_list<PlotPicture*> pictures, int row, int col, std::string_view text,
          int colour) {
  PlotCanvas screen{console};
  PlotText(screen, row, col, text, colour);
  // The picture keeps its own copy of the text, because the view passed in may refer to a
  // temporary string.
  for (PlotPicture* picture : pictures) picture->labels.push_back({row, col, std::string(text), colour});
}

void DrawBottom(Session& s, SmPlotView& view, PlotCanvas& canvas) {
  const FoundPhase& measured = s.state.foundPhases[FoundPhaseList::MeasuredRow];
  const PlotPanel panel = MakePlotPanel(SmBottomPlace, TwoThetaUnit, view.axisMin, view.axisMax);
  DrawPanel(canvas, panel, SmBottomStyle(), measured.wavelength);
  for (int j = 1; j <= LinesOf(measured); ++j) {
    const PatternLine& line = measured.Line(j);
    DrawStick(canvas, panel, TwoTheta(line.theta), line.intensity, 15);
  }
}

// Each measured line in range gets the contributions of the found phases stacked on its foot.
void DrawMiddle(Session& s, SmPlotView& view, PlotCanvas& canvas, int& longTicks) {
  const FoundPhaseList& found = s.state.foundPhases;
  const FoundPhase& measured = found[FoundPhaseList::MeasuredRow];
  const PlotPanel panel = MakePlotPanel(SmMiddlePlace, TwoThetaUnit, view.axisMin, view.axisMax);
  longTicks += DrawPanel(canvas, panel, SmMiddleStyle(), measured.wavelength);
  for (int j = 1; j <= LinesOf(measured); ++j) {
    const PatternLine& line = measured.Line(j);
    const float position = TwoTheta(line.theta);
    // The x below is computed by hand, so a line outside the axis has to be left out first.
    if (!InAxisRange(panel, position)) continue;
    // With x0 60, axisMin 10 and xScale 5, a position of 30 gives 60 + 20 * 5 = 160.
    const float x = panel.x0 + (position - panel.axisMin) * panel.xScale;
    float y = panel.y0;
    for (int k = 1; k <= std::min(found.n, MaxSelectable); ++k) {
      const FoundPhase& phase = found[k];
      // matchedD may be shorter than the lines, so l is held within both.
      for (int l = 1; l <= LinesOf(phase) && static_cast<std::size_t>(l) < phase.matchedD.size(); ++l) {
        // A difference of 0.0005 counts as the same line, one of 0.002 does not. The negated test
        // also skips a NaN.
        if (!(std::fabs(phase.matchedD[static_cast<std::size_t>(l)] - line.d) < SameLine)) continue;
        // Dividing by the phase's K brings its intensity to the scale of the sample: 80 with K 2
        // adds 40 * yScale. Moving y to the top makes the next share start there.
        const float top = y + phase.Line(l).intensity / phase.scaleK * panel.yScale;
        PlotLine(canvas, x, y, x, top, foundPhaseColour(k));
        y = top;
      }
    }
  }
}

void DrawSlotSticks(Session& s, const PlotPanel& panel, PlotCanvas& canvas, int slot, int colour) {
  const PatternSlot& lines = s.state.Slot(slot);
  for (std::size_t i = 1; i <= HeldLines(lines); ++i)
    DrawStick(canvas, panel, TwoTheta(lines.lines[i].theta), lines.lines[i].intensity, colour);
}

void DrawTop(Session& s, SmPlotView& view, PlotCanvas& canvas, int& longTicks) {
  const PlotPanel panel = MakePlotPanel(SmTopPlace, TwoThetaUnit, view.axisMin, view.axisMax);
  longTicks += DrawPanel(canvas, panel, SmTopStyle(), 0);
  // Slot 5 holds the unassigned lines and slot 6 the residual ones; the latter are drawn second
  // and so lie on top where sticks meet.
  DrawSlotSticks(s, panel, canvas, 5, 13);
  DrawSlotSticks(s, panel, canvas, 6, 14);
}

// The first six letters get one colour each, and the rest, "ted", follows from column 7 in colour
// 15.
void WriteSimulated(Session& s, SmPlotView& view) {
  constexpr int Colours[] = {9, 12, 10, 14, 13, 11};
  const std::string_view word = "Simulated";
  for (std::size_t i = 0; i < 6; ++i) Text(s.console, {&view.all}, 12, static_cast<int>(i) + 1, word.substr(i, 1), Colours[i]);
  Text(s.console, {&view.all}, 12, 7, word.substr(6), 15);
}

void WriteTexts(Session& s, SmPlotView& view) {
  const SessionState& st = s.state;
  struct Item {
    std::string_view label;
    float value;
    std::string_view format;
    int colour;
  };
  const Item items[] = {
      {"Remaining Intensity%=", st.remainingIntensity * 100, "###.##", 2},
      {" , R(all)%=", st.rAll * 100, "####.##", 3},
      {" , R%=", st.rAssigned * 100, "####.##", 15},
      {" , UL= ", static_cast<float>(st.slots[UnassignedSlot].Count()), "###", 5},
      {" , ResL= ", static_cast<float>(st.slots[ResidualSlot].Count()), "###", 14},
  };
  // Each figure starts where the text before it ended: "Remaining Intensity%=" has 21 characters
  // and a value that fits its template has 6, so the next one starts at column 28.
  int col = 1;
  for (const Item& item : items) {
    const std::string text = std::string(item.label) + FormatTemplate(item.value, item.format);
    Text(s.console, {&view.all, &view.measured}, 1, col, text, item.colour);
    col += static_cast<int>(text.size());
  }
  // The word is split to carry the colours of the UL and ResL figures in row 1.
  Text(s.console, {&view.all}, 5, 1, "Rema", 5);
  Text(s.console, {&view.all}, 5, 5, "ining", 14);
  Text(s.console, {&view.all, &view.measured}, 18, 1, "Measured", 15);
  Text(s.console, {&view.all, &view.measured}, 22, 1, "2*Theta", 13);
  Text(s.console, {&view.all, &view.measured}, 23, 1, "d-Space", 13);
  Text(s.console, {&view.all, &view.measured}, 24, 71, "(TOLVAR98)", 13);
  // Ten columns for each phase, in the colour of its sticks: phase 3 starts at column 21.
  for (int k = 1; k <= std::min(st.foundPhases.n, MaxSelectable); ++k)
    Text(s.console, {&view.all}, 24, 10 * (k - 1) + 1, st.foundPhases[k].phaseId, foundPhaseColour(k));
}

// The text window is moved to row 25 for this one line and then set to rows 1 to 24, which keeps
// later window output off the keys.
void WriteKeyLine(Console& console) {
  console.SetTextWindow(25, 25);
  PrintAt(console, 25, 1, KeyLine, 14, 0);
  console.SetTextWindow(1, 24);
}

void Draw(Session& s, SmPlotView& view) {
  s.console.SetGraphicsMode(true);
  view.all = {};
  view.measured = {};
  PlotCanvas bottomCanvas{s.console, &view.measured};
  DrawBottom(s, view, bottomCanvas);
  // Copied at this point so that the whole picture gets the bottom panel without a second drawing,
  // while the measured picture stays free of the upper panels.
  view.all = view.measured;
  PlotCanvas canvas{s.console, &view.all};
  int longTicks = 0;
  DrawMiddle(s, view, canvas, longTicks);
  DrawTop(s, view, canvas, longTicks);
  if (longTicks > 0) WriteSimulated(s, view);
  WriteTexts(s, view);
  WriteKeyLine(s.console);
}

// An end key other than Enter opens the field again with the text as edited so far.
float ZoomField(Session& s, int col, float proposal) {
  FieldResult edited;
  std::string text = NumberValueText(proposal);
  do {
    int type = FieldUnsignedDecimal;
    edited = FieldEditor(s, text, type, 2, col, 15, 15, 0);
    text = edited.text;
  } while (edited.endKey != keys::Enter);
  return static_cast<float>(TextToNumber(text));
}

void Zoom(Session& s, SmPlotView& view) {
  PrintAt(s.console, 2, 1, ZoomPrompt, 9, 0);
  s.console.NewLine();
  const float a = ZoomField(s, 30, view.axisMin);
  const float b = ZoomField(s, 50, view.axisMax);
  // A negative entry or two zeros leave the axis as it is.
  if (a < 0 || b < 0 || (a == 0 && b == 0)) return;
  // A maximum of 0 counts as not given: 20 and 0 move the minimum alone, 20 and 60 set both ends,
  // and 60 and 20 change nothing.
  if (b == 0) view.axisMin = a;
  else if (a < b) view.axisMin = a, view.axisMax = b;
}

// One plot file under the report rule; a failure stays on row 23 until a key is pressed.
void WriteFile(Session& s, const std::string& name, const PlotPicture& picture) {
  // A refused replacement leaves the existing file as it is and reports no error.
  if (!MayReplace(s, name)) return;
  ProtectFiles(s, FileRule::Report);
  s.state.lastFileError = 0;
  const int code = WritePlotFile(s, name, picture);
  UnprotectFiles(s);
  // Cleared again because the failure is reported here through `code` and should not be met a
  // second time by a later reader of lastFileError.
  s.state.lastFileError = 0;
  HoldWriteFailure(s, code);
}

void SavePlotFiles(Session& s, SmPlotView& view) {
  s.console.Locate(2, 1);
  s.console.Color(10, 0);
  const std::string typed = AskText(s.console, s.keyboard, s.speaker, FilePrompt, PromptForm::Plain);
  s.console.Color(15, 0);
  auto named = [&](std::string_view ext) {
    // With nothing typed the name comes from the sample's file with its extension replaced; a
    // typed name has the extension appended, so "run.a" gives "run.a.HPM".
    return typed.empty() ? ReplaceExtension(s.state.slots[RemainingSlot].fileName, ext) : typed + std::string(ext);
  };
  // Set on every save, also when the ".HPM" file itself is not written this time.
  s.state.lastPlotFileName = named(".HPM");
  if (view.fileStage == 1) {
    WriteFile(s, named(".HPM"), view.measured);
    // Moves on even when the write was refused or failed.
    view.fileStage = 2;
  }
  WriteFile(s, named(".HPC"), view.all);
}

// An extended key gives 0, so that its code cannot pass for a letter; the function keys are
// compared as keys instead.
char Letter(Key key) { return key.extended ? '\0' : static_cast<char>(std::toupper(key.code)); }

}  // namespace

void showSmPlot(Session& s) {
  SessionState& st = s.state;
  StorePlotConstants(st);
  SmPlotView view;
  const FoundPhase& measured = st.foundPhases[FoundPhaseList::MeasuredRow];
  const int n = LinesOf(measured);
  const AxisEnds ends = n > 0 ? AxisRange(TwoThetaUnit, TwoTheta(measured.lines[1].theta),
                                          TwoTheta(measured.Line(n).theta))
                              : AxisRange(TwoThetaUnit, 0, 0);
  view.axisMin = ends.axisMin;
  view.axisMax = ends.axisMax;
  for (;;) {
    Draw(s, view);
    // Other keys stay in this inner loop and cause no redraw; a break leaves it alone, and the
    // outer loop draws again.
    for (;;) {
      const Key key = s.keyboard.Wait();
      const char c = Letter(key);
      if (c == '1' || c == 'T' || key == keys::F(1)) {
        // Tells the caller that the table is wanted; the Esc exit below leaves the request
        // untouched.
        st.showSmTableRequest = 1;
        return;
      }
      if (key == keys::Esc || c == 'E') return;
      if (c == '3' || c == 'Z' || key == keys::F(3)) {
        Zoom(s, view);
        break;
      }
      if (c == '5' || c == 'P' || key == keys::F(5)) {
        SavePlotFiles(s, view);
        break;
      }
    }
  }
}

}  // namespace tolvar
