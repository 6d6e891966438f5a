#include "sample/edit_diffract.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "frame/field_editor.h"
#include "frame/session.h"
#include "plot/axis_range.h"
#include "plot/draw_panel.h"
#include "plot/draw_profile.h"
#include "plot/draw_stick.h"
#include "plot/plot_spaces.h"
#include "plot/save_plot_file.h"
#include "plot/step_line_cursor.h"
#include "science/element_list.h"

namespace tolvar {
namespace {

constexpr int StickColour = 3;
constexpr int ProfileColour = 7;
constexpr int FieldWidth = 15;
constexpr int PromptRow = 8;
constexpr int RedoColumn = 50;  // on the prompt row, beyond the fields of Insert and Edit
constexpr std::string_view RedoMessage = "?Redo from start";
constexpr std::string_view LineTemplate = "#######.####";
constexpr std::string_view ListHeader = "No.     2theta     d-Space    Intensity";

// What changes with the unit of the position axis.
struct UnitTexts {
  std::string_view title;  // row 22, column 37
  std::string_view help1;  // row 23
  std::string_view help2;  // row 24
  std::string_view zoom;   // row 1
};

constexpr UnitTexts TwoThetaTexts{
    "Two-Theta                         (TOLVAR98)",
    " 1: 2theta   2: d-space   3: Zoom   4: d-2theta   5: Plot   6: Shift",
    " Ins: Insert   Del: Delete                                             Esc: exit",
    "    Input: 2Theta Minimum =           Maximum = "};
constexpr UnitTexts DSpacingTexts{
    "d-Spacing                         (TOLVAR98)",
    "                          3: Zoom   4: d-2theta   5: Plot",
    "                                                                       Esc: exit",
    " Input: d-spacing Minimum =           Maximum = "};

// The screen's state between its steps.
struct EditView {
  int unit = TwoThetaUnit;
  PlotPanel panel;
  PlotPicture picture;
  std::vector<float> position;   // 1-based, in the plot unit
  std::vector<float> intensity;  // 1-based
  int current = 0;               // 0 while no line is inside the axis range
  int remembered = 1;
};

const UnitTexts& TextsOf(const EditView& view) { return view.unit == DSpacingUnit ? DSpacingTexts : TwoThetaTexts; }

float TwoTheta(const PatternLine& line) { return line.theta * RadToDeg * 2.0f; }

float PositionOf(const PatternLine& line, int unit) { return unit == DSpacingUnit ? line.d : TwoTheta(line); }

PatternSlot& Slot(Session& s) { return s.state.slots[StandardSlot]; }

// Lines in increasing position: decreasing d-spacing (1/d ascending) for two-theta, increasing d
// for d-spacing; lines with equal keys keep their order.
void SortLines(PatternSlot& slot, int unit) {
  const std::size_t n = HeldLines(slot);
  auto key = [unit](const PatternLine& line) {
    const float k = unit == DSpacingUnit ? line.d : 1.0f / line.d;
    return std::isnan(k) ? INFINITY : k;
  };
  std::stable_sort(slot.lines.begin() + 1, slot.lines.begin() + 1 + static_cast<long>(n),
                   [&](const PatternLine& a, const PatternLine& b) { return key(a) < key(b); });
}

int LineCount(const EditView& view) { return static_cast<int>(view.position.size()) - 1; }

PlotLines Lines(const EditView& view) { return {view.position, view.intensity, LineCount(view)}; }

void TakePositions(const PatternSlot& slot, EditView& view) {
  const std::size_t n = HeldLines(slot);
  view.position.assign(n + 1, 0);
  view.intensity.assign(n + 1, 0);
  for (std::size_t i = 1; i <= n; ++i) {
    view.position[i] = PositionOf(slot.lines[i], view.unit);
    view.intensity[i] = slot.lines[i].intensity;
  }
}

// Two-theta: from the first and last line. d-spacing: from the pattern as it was on entry
// (slot 2), so lines changed on this visit do not widen the axis.
AxisEnds AxisOf(Session& s, const EditView& view) {
  if (view.unit == DSpacingUnit) {
    const PatternSlot& entered = s.state.slots[SampleSlot];
    const std::size_t n = HeldLines(entered);
    if (n > 0) return AxisRange(DSpacingUnit, entered.lines[n].d, entered.lines[1].d);
  }
  const int n = LineCount(view);
  if (n < 1) return AxisRange(view.unit, 0, 0);
  return AxisRange(view.unit, view.position[1], view.position[static_cast<std::size_t>(n)]);
}

void SetAxis(EditView& view, float axisMin, float axisMax) {
  view.panel = MakePlotPanel(EditDiffractPlace, view.unit, axisMin, axisMax);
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
  const PatternSlot& slot = Slot(s);
  WriteHeader(screenOnly, slot);
  PrintAt(s.console, 6, 1, ListHeader, 10, 0);
  if (view.current < 1) return;
  const PatternLine& line = slot.Line(view.current);
  const std::string values = FormatTemplate(TwoTheta(line), LineTemplate) + FormatTemplate(line.d, LineTemplate) +
                             FormatTemplate(line.intensity, LineTemplate);
  PrintAt(s.console, 7, 3, values, 14, 0);
  PrintAt(s.console, 7, 1, NumberItem(view.current), 14, 0);
}

void WriteKeyHelp(Console& console, const UnitTexts& texts) {
  console.SetTextWindow(23, 25);
  console.Locate(23, 1);
  console.Color(14, 0);
  console.PrintLine(texts.help1);
  console.Color(10, 0);
  console.Print(texts.help2);
  console.Color(15, 0);
  console.SetTextWindow(1, 24);
}

void Redraw(Session& s, EditView& view) {
  s.console.Cls();
  view.picture = {};
  PlotCanvas canvas{s.console, &view.picture};
  const PatternSlot& slot = Slot(s);
  DrawPanel(canvas, view.panel, EditDiffractStyle(view.unit), slot.Lamda);
  // A sample found in a scan in this run: the scan behind its lines.
  const auto scanned = s.state.scannedSamples.find(s.state.slots[SampleSlot].fileName);
  if (scanned != s.state.scannedSamples.end())
    DrawProfile(canvas, view.panel, view.unit, scanned->second.lamda, scanned->second.twoTheta,
                scanned->second.intensity, ProfileColour);
  WriteHeader(canvas, slot);
  PlotText(canvas, 22, 37, TextsOf(view).title, 13);
  for (int i = 1; i <= LineCount(view); ++i)
    DrawStick(canvas, view.panel, view.position[static_cast<std::size_t>(i)],
              view.intensity[static_cast<std::size_t>(i)], StickColour);
  WriteKeyHelp(s.console, TextsOf(view));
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

void Show(Session& s, EditView& view) {
  Redraw(s, view);
  PlaceCurrentLine(s, view);
}

// After every change of the lines: sort, a fresh axis range, and the plot again.
void Restart(Session& s, EditView& view) {
  SortLines(Slot(s), view.unit);
  TakePositions(Slot(s), view);
  const AxisEnds ends = AxisOf(s, view);
  SetAxis(view, ends.axisMin, ends.axisMax);
  Show(s, view);
}

// A number field at the cursor, edited until Enter: nothing when left empty, else the leading
// number of its text.
std::optional<float> NumberField(Session& s, int fieldType, std::string proposal = "") {
  const int row = s.console.CursorRow(), col = s.console.CursorCol();
  FieldResult edited;
  do {
    int type = fieldType;
    edited = FieldEditor(s, proposal, type, row, col, FieldWidth, 15, 0);
    proposal = edited.text;
  } while (edited.endKey != keys::Enter);
  if (edited.text.empty()) return std::nullopt;
  return static_cast<float>(TextToNumber(edited.text));
}

std::optional<float> AskNumber(Session& s, int col, std::string_view prompt, int colour, int fieldType) {
  PrintAt(s.console, PromptRow, col, prompt, colour, 0);
  return NumberField(s, fieldType);
}

// A line position typed as 2-theta or as d-spacing; nothing when it cannot be a diffraction line
// (0 or below, two-theta beyond 180 degrees, a d-spacing under half the wavelength).
std::optional<PatternLine> LineAt(float lamda, float value, bool typedAsD) {
  if (!(value > 0)) return std::nullopt;
  PatternLine line;
  if (typedAsD) {
    line.d = value;
    line.theta = ThetaFromD(lamda, value);
  } else {
    line.theta = value / 2.0f * DegToRad;
    line.d = DFromTheta(lamda, line.theta);
  }
  if (!IsDiffractionLine(line.theta, line.d)) return std::nullopt;
  return line;
}

// A position asked at `col` of the prompt row until it can be a line, as the pattern entry asks:
// a value that cannot is answered with "?Redo from start" and asked again. Nothing when the
// field is left empty.
std::optional<PatternLine> AskLinePosition(Session& s, int col, std::string_view prompt, bool typedAsD) {
  for (;;) {
    const std::optional<float> value = AskNumber(s, col, prompt, 10, FieldUnsignedDecimal);
    if (!value) return std::nullopt;
    if (std::optional<PatternLine> line = LineAt(Slot(s).Lamda, *value, typedAsD)) return line;
    PrintAt(s.console, PromptRow, col, std::string(prompt.size() + FieldWidth, ' '), 15, 0);
    PrintAt(s.console, PromptRow, RedoColumn, RedoMessage, 15, 0);
  }
}

void Insert(Session& s, EditView& view) {
  PatternSlot& slot = Slot(s);
  if (view.current > 0) view.remembered = view.current;
  if (slot.Count() >= s.state.MaxLines) {
    s.speaker.Bell();  // the pattern is full
    return;
  }
  std::optional<PatternLine> line = AskLinePosition(s, 1, "Insert? ", false);
  if (!line) line = AskLinePosition(s, 19, "? ", true);
  if (!line) return Restart(s, view);
  line->intensity = AskNumber(s, 30, "? ", 10, FieldUnsignedDecimal).value_or(0);
  const std::size_t n = HeldLines(slot);
  slot.lines.resize(std::max(slot.lines.size(), n + 2));
  slot.lines[n + 1] = *line;
  slot.count = static_cast<float>(n + 1);
  SortLines(slot, view.unit);
  for (std::size_t i = 1; i <= n + 1; ++i)
    if (slot.lines[i].d == line->d) view.remembered = static_cast<int>(i);
  Restart(s, view);
}

void Delete(Session& s, EditView& view) {
  if (view.current < 1) return;
  PrintAt(s.console, PromptRow, 1, "Press (Enter) to Delete the line or (Esc) to Cancel ", 12, 0);
  view.remembered = view.current;
  Key key;
  do key = s.keyboard.Wait();
  while (key != keys::Enter && key != keys::Esc);
  if (key == keys::Enter) {
    PatternSlot& slot = Slot(s);
    const std::size_t n = HeldLines(slot);
    slot.lines.erase(slot.lines.begin() + view.current);
    slot.lines.emplace_back();
    slot.count = static_cast<float>(n - 1);
  }
  Restart(s, view);
}

void Edit(Session& s, EditView& view, bool byD) {
  if (view.current < 1) return;
  view.remembered = view.current;
  PatternSlot& slot = Slot(s);
  PatternLine& line = slot.Line(view.current);
  if (const std::optional<PatternLine> moved = AskLinePosition(s, 1, byD ? "Edit              ? " : "Edit ? ", byD)) {
    line.theta = moved->theta;
    line.d = moved->d;
  }
  if (const std::optional<float> intensity = AskNumber(s, 30, "? ", 10, FieldUnsignedDecimal)) line.intensity = *intensity;
  Restart(s, view);
}

// Moves every line to the position `to` gives it (2-theta or d-spacing), keeping its intensity;
// when any line would have no position there, no line moves.
template <class To>
void MoveLines(PatternSlot& slot, bool asD, To to) {
  const std::size_t n = HeldLines(slot);
  std::vector<PatternLine> moved(slot.lines.begin(), slot.lines.begin() + static_cast<long>(n + 1));
  for (std::size_t i = 1; i <= n; ++i) {
    const std::optional<PatternLine> line = LineAt(slot.Lamda, to(moved[i]), asD);
    if (!line) return;
    moved[i].theta = line->theta;
    moved[i].d = line->d;
  }
  std::copy(moved.begin() + 1, moved.end(), slot.lines.begin() + 1);
}

// Every line moved by s degrees of 2-theta, or else by t angstrom of d-spacing.
void Shift(Session& s, EditView& view) {
  if (view.current > 0) view.remembered = view.current;
  PatternSlot& slot = Slot(s);
  const std::size_t n = HeldLines(slot);
  if (const std::optional<float> shift = AskNumber(s, 1, "Shift? ", 10, FieldSignedNumeric)) {
    if (n > 0 && *shift != 0 && TwoTheta(slot.lines[1]) + *shift > 0 && TwoTheta(slot.lines[n]) + *shift <= 180)
      MoveLines(slot, false, [&](const PatternLine& line) { return TwoTheta(line) + *shift; });
  } else if (const std::optional<float> dShift = AskNumber(s, 19, "? ", 10, FieldSignedNumeric)) {
    if (*dShift != 0) MoveLines(slot, true, [&](const PatternLine& line) { return line.d + *dShift; });
  }
  Restart(s, view);
}

std::string TextField(Session& s, int row, std::string text, int fieldType, int width) {
  FieldResult edited;
  do {
    int type = fieldType;
    edited = FieldEditor(s, text, type, row, 11, width, 15, 0);
    text = edited.text;
  } while (edited.endKey != keys::Enter);
  return std::string(TrimBlanks(edited.text));
}

void EditHeader(Session& s, EditView& view, char field) {
  if (view.current > 0) view.remembered = view.current;
  PatternSlot& slot = Slot(s);
  switch (field) {
    case 'H':
      if (slot.id.empty()) slot.id = "00-0000";
      slot.id = TextField(s, 2, slot.id, FieldAny, 8);
      break;
    case 'N':
      slot.title = TextField(s, 3, slot.title, FieldAny, 30);
      break;
    case 'E':
      slot.elements = TextField(s, 4, slot.elements, FieldLetters, 30);
      ParseElements(s.state.sampleElementList, slot.elements);
      break;
    case 'L': {
      const float lamda = static_cast<float>(TextToNumber(TextField(s, 5, NumberValueText(slot.Lamda), FieldUnsignedDecimal, 30)));
      if (IsUsableWavelength(lamda)) {
        slot.Lamda = lamda;
        RecomputeTheta(s.state, 1, 1, 0);
      }
      break;
    }
  }
  Restart(s, view);
}

// Zoom: the typed minimum and maximum replace the axis ends by the screen's rules.
void Zoom(Session& s, EditView& view) {
  PrintAt(s.console, 1, 1, TextsOf(view).zoom, 9, 0);
  s.console.NewLine();
  const float axisMin = view.panel.axisMin, axisMax = view.panel.axisMax;
  s.console.Locate(1, 29);
  const float mn = NumberField(s, FieldUnsignedDecimal, NumberValueText(axisMin)).value_or(0);
  s.console.Locate(1, 49);
  const float mx = NumberField(s, FieldUnsignedDecimal, NumberValueText(axisMax)).value_or(0);
  const int n = LineCount(view);
  const float last = n > 0 ? view.position[static_cast<std::size_t>(n)] : 0;
  float newMin = axisMin, newMax = axisMax;
  if ((mn <= 0 && mx <= 0) || mn < 0 || mx < 0) {
  } else if (mn >= axisMax || mn > last) {
    newMax = mx;
  } else if (mx == 0) {
    newMin = mn;
  } else if (mx > mn) {
    newMin = mn;
    newMax = mx;
  }
  if (view.current > 0) view.remembered = view.current;
  SetAxis(view, newMin, newMax);
  Show(s, view);
}

void SwitchUnit(Session& s, EditView& view) {
  view.unit = view.unit == DSpacingUnit ? TwoThetaUnit : DSpacingUnit;
  s.state.plotUnit = view.unit;
  // The next sort reverses the order: the same line has the mirrored index.
  if (view.current > 0) view.remembered = LineCount(view) - view.current + 1;
  Restart(s, view);
}

void StepLine(Session& s, EditView& view, CursorStep step) {
  if (view.current < 1) return;  // no line inside the axis range: the arrows wait for one
  PlotCanvas screenOnly{s.console};
  view.current = StepLineCursor(screenOnly, view.panel, Lines(view), view.current, step, StickColour);
  WriteLineRows(s, view);
}

void SavePlot(Session& s, EditView& view) {
  SavePlotFile(s, EditDiffractPlotFile, view.picture);
  if (view.current > 0) view.remembered = view.current;
  Show(s, view);
}

char Letter(Key key) { return key.extended ? '\0' : static_cast<char>(std::toupper(key.code)); }

bool IsAny(Key key, std::string_view letters, int functionKey) {
  const char c = Letter(key);
  return (c != '\0' && letters.find(c) != std::string_view::npos) || (functionKey > 0 && key == keys::F(functionKey));
}

// Runs the command of a key; false when the key leaves the screen.
bool Command(Session& s, EditView& view, Key key) {
  const bool twoTheta = view.unit == TwoThetaUnit;
  if (key == keys::Esc) return false;
  if (key == keys::Right) return StepLine(s, view, CursorStep::Next), true;
  if (key == keys::Left) return StepLine(s, view, CursorStep::Previous), true;
  if (IsAny(key, "3Z", 3)) Zoom(s, view);
  else if (IsAny(key, "4", 4)) SwitchUnit(s, view);
  else if (IsAny(key, "5P", 5)) SavePlot(s, view);
  else if (!twoTheta) return true;  // the other commands work in 2-theta only
  else if (IsAny(key, "I", 0) || key == keys::Ins) Insert(s, view);
  else if (IsAny(key, "D", 0) || key == keys::Del) Delete(s, view);
  else if (IsAny(key, "1", 1)) Edit(s, view, false);
  else if (IsAny(key, "2", 2)) Edit(s, view, true);
  else if (IsAny(key, "6S", 6)) Shift(s, view);
  else if (IsAny(key, "HNEL", 0)) EditHeader(s, view, Letter(key));
  return true;
}

}  // namespace

void EditDiffract(Session& s) {
  SessionState& st = s.state;
  StorePlotConstants(st);
  st.plotUnit = TwoThetaUnit;
  s.console.SetGraphicsMode(true);
  EditView view;
  Restart(s, view);
  while (Command(s, view, s.keyboard.Wait())) {
  }
  SortLines(Slot(s), TwoThetaUnit);
  st.plotUnit = TwoThetaUnit;
}

}  // namespace tolvar
