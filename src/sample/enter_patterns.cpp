#include "sample/enter_patterns.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <functional>
#include <string>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "frame/session.h"
#include "sample/answer_in_place.h"

namespace tolvar {

namespace {

constexpr int IdLength = 8;
constexpr int UnitMenuWidth = 26;
constexpr int PositionColumn = 8;
constexpr int IntensityColumn = 22;
constexpr std::string_view CarryOn = "        Carry on, you can later Correct/Delet/Insert any number of lines";
constexpr std::string_view UnitPrompt = "Type the nummber correspond to your input data (1)= ";

// Where line i of the entry table stands. Page 1 holds lines 1 to 8 on rows 16 to 23 (under the
// header prompts), page 2 lines 9 to 30 on rows 2 to 23, every later page 20 lines on rows 2 to 21.
struct TablePlace {
  int row;
  bool firstOnPage;
  bool lastOnPage;
};

TablePlace PlaceOfLine(int i) {
  if (i <= 8) return {15 + i, i == 1, i == 8};
  if (i <= 30) return {i - 7, i == 9, i == 30};
  const int k = (i - 31) % 20;
  return {2 + k, k == 0, k == 19};
}

std::string UpperCase(std::string text) {
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

// The header prompts stand one under the other from the cursor's row.
std::string AskHeaderText(Session& s, std::string_view prompt) {
  return AskTextAt(s, s.console.CursorRow(), 1, prompt, PromptForm::Question);
}

double AskHeaderNumber(Session& s, std::string_view prompt, const std::function<bool(double)>& accept = {}) {
  return AskNumberAt(s, s.console.CursorRow(), 1, prompt, PromptForm::Question, accept);
}

float AskWavelength(Session& s) {
  return static_cast<float>(
      AskHeaderNumber(s, "                    Input Lamda = ", [](double lamda) { return IsUsableWavelength(lamda); }));
}

void AskHeader(Session& s, int k, PatternSlot& slot) {
  s.console.Color(15, 4);
  slot.id = AskHeaderText(s, "              Input the PhaseID : ");
  slot.title = AskHeaderText(s, "          Input the Phase Title : ");
  slot.elements = UpperCase(AskHeaderText(s, " Input the Phase Major Elements : "));
  if (k == 2) {
    slot.elements = std::string(TrimBlanks(slot.elements));
    s.state.parameters.sampleMajorElements = slot.elements;
    s.state.parameters.sampleFileName = slot.fileName;
  }
  slot.Lamda = AskWavelength(s);
  slot.rir = static_cast<float>(AskHeaderNumber(s, "Reference Intensity Ratio (RIR) = "));
}

// The unit menu and its answer; any answer other than 2, 3 or 4 is unit 1.
int AskUnit(Session& s) {
  Console& console = s.console;
  console.NewLine();
  console.Color(15, 1);
  for (int unit = 1; unit <= 4; ++unit) {
    std::string line(PositionUnitTexts(unit).menu);
    line.resize(UnitMenuWidth, ' ');
    console.PrintLine(line);
  }
  console.Color(15, 0);
  console.NewLine();
  console.Color(15, 4);
  const double answer = AskNumberAt(s, console.CursorRow(), 1, UnitPrompt, PromptForm::Plain);
  console.Color(15, 0);
  console.NewLine();
  if (!(std::fabs(answer) < 100)) return 1;
  return PositionUnitCode(static_cast<int>(std::nearbyint(answer)));
}

void StartPage(Session& s, int unit, int firstRow) {
  std::string banner(CarryOn);
  banner.resize(Console::Cols, ' ');
  PrintAt(s.console, 25, 1, banner, 10, 4);
  PrintAt(s.console, firstRow - 1, 1, PositionUnitTexts(unit).header, 15, 1);
}

// A position that cannot be a diffraction line is asked again in its cell.
TypedPosition AskPosition(Session& s, int row, int unit, float lamda) {
  TypedPosition position;
  AskNumberAt(s, row, PositionColumn, "", PromptForm::QuestionSameLine, [&](double value) {
    position = ThetaFromTyped(unit, static_cast<float>(value), lamda);
    return position.ok;
  });
  return position;
}

void EnterLines(Session& s, PatternSlot& slot, int unit, int count) {
  if (count < 1) return;
  // Line 1's intensity is always asked; when it is typed as 0 no other intensity is, and those
  // lines get 0 as well rather than whatever the slot held before.
  slot.lines[1].intensity = 1;
  for (int i = 1; i <= count; ++i) {
    const TablePlace place = PlaceOfLine(i);
    if (place.firstOnPage) StartPage(s, unit, place.row);
    s.console.Locate(place.row, 1);
    s.console.PrintLine(NumberItem(i));
    const TypedPosition position = AskPosition(s, place.row, unit, slot.Lamda);
    float intensity = 0;
    if (slot.lines[1].intensity != 0)
      intensity = static_cast<float>(AskNumberAt(s, place.row, IntensityColumn, "", PromptForm::QuestionSameLine));
    slot.Line(i) = {position.theta, position.d, intensity, 0};
    if (place.lastOnPage) s.console.Cls();
  }
}

void EnterPattern(Session& s, int k, PatternSlot& slot) {
  const int count = std::clamp(slot.Count(), 0, std::max(s.state.MaxLines, 0));
  slot.count = static_cast<float>(count);
  if (slot.lines.size() < static_cast<std::size_t>(count) + 1) slot.lines.resize(static_cast<std::size_t>(count) + 1);
  s.console.Cls();
  s.console.NewLine();
  AskHeader(s, k, slot);
  const int unit = AskUnit(s);
  EnterLines(s, slot, unit, count);
  slot.scale = 1;
}

}  // namespace

void EnterPatterns(Session& s, int first, int last) {
  s.console.NewLine();
  s.console.NewLine();
  for (int k = std::max(first, 0); k <= std::min(last, SlotCount); ++k) {
    PatternSlot& slot = s.state.Slot(k);
    if (slot.status != "O") EnterPattern(s, k, slot);
    slot.id = std::string(TrimBlanks(slot.id).substr(0, IdLength));
  }
  s.console.NewLine();
  CopySlot(s.state, SampleSlot, LoadedSampleSlot);
}

}  // namespace tolvar
