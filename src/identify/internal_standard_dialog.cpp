#include "identify/internal_standard_dialog.h"

#include <cmath>
#include <string>

#include "data/number_format.h"
#include "frame/field_editor.h"
#include "frame/session.h"
#include "science/quantification.h"
#include "platform/clock.h"

namespace tolvar {

namespace {

constexpr const char* SnPrompt = "  input the SN of the Internal-standard phase      = ";
constexpr const char* WtPrompt = "  input wt% concentration of the Internal-standard = ";
constexpr int FieldColumn = 54;
constexpr int SnRow = 20;
constexpr int WtRow = 21;

// The SN of the first found phase with RIR 1, or an empty text when there is none.
std::string DefaultSnText(const FoundPhaseList& found) {
  const int k = DefaultInternalStandard(found);
  return k > 0 ? NumberValueText(k) : std::string();
}

// Digits and "." in white on red, until Enter; other ending keys only leave and re-enter.
std::string EditUntilEnter(Session& s, std::string text, int row, int width) {
  for (;;) {
    int type = FieldUnsignedDecimal;
    FieldResult result = FieldEditor(s, text, type, row, FieldColumn, width, 15, 4);
    text = result.text;
    if (result.endKey == keys::Enter) return text;
  }
}

void FallBackToAdiabatic(Session& s, QuantifyView& view) {
  view.method = AdiabaticMethod;
  ReadRirColumn(s.state.foundPhases, view.rirColumn);
  view.snText.clear();
  PrintAt(s.console, 22, 20, "RIR of the i-s phase should equal 1", 15, 1);
  Pause(s.clock, s.keyboard, 3, true);
  DrawQuantification(s, view);
}

// A refused SN: the message stays until a key (asking again clears rows 19 to 23 at once), and
// the default SN is proposed again.
void HoldRefusal(Session& s, QuantifyView& view) {
  s.keyboard.Wait();
  view.snText = DefaultSnText(s.state.foundPhases);
}

// The internal standard's SN (1..n, RIR 1), or 0 when no found phase has RIR 1. A refused SN is
// replaced by the default one and asked again.
int AskStandard(Session& s, QuantifyView& view) {
  const FoundPhaseList& found = s.state.foundPhases;
  for (;;) {
    ClearRows(s, 19, 23);
    if (view.snText.empty()) view.snText = DefaultSnText(found);
    if (view.snText.empty()) return 0;
    PrintAt(s.console, SnRow, 1, SnPrompt, 15, 0);
    view.snText = EditUntilEnter(s, view.snText, SnRow, 3);
    if (view.snText.empty()) continue;
    const float sn = static_cast<float>(TextToNumber(view.snText));
    if (sn < 1 || sn > static_cast<float>(found.n)) {
      s.speaker.Bell();
      PrintAt(s.console, SnRow, 59, NumberItem(sn) + "Not Allowed Value", 12, 0);
      HoldRefusal(s, view);
      continue;
    }
    const int k = static_cast<int>(std::nearbyint(sn));
    if (found[k].rir != 1) {
      s.speaker.Bell();
      PrintAt(s.console, SnRow, 60, std::string(21, ' '), 15, 0);
      PrintAt(s.console, WtRow, 1,
              found[k].formulaAndName + " can not be used as Internal-standard phase for this sample.",
              foundPhaseColour(k), 0);
      HoldRefusal(s, view);
      continue;
    }
    return k;
  }
}

// Up to 100 percent; the original sample also refuses 100 itself, which would leave no sample
// besides the internal standard to report on.
bool AllowedWt(float wt, int method) {
  if (wt <= 0 || wt > 100) return false;
  return !(method == OriginalSampleMethod && wt == 100);
}

// The internal standard's wt%, asked until it is allowed; a refusal's message stays while the
// value is asked again.
float AskStandardWt(Session& s, int k, int method) {
  FoundPhase& standard = s.state.foundPhases[k];
  for (;;) {
    PrintAt(s.console, WtRow, 1, WtPrompt, foundPhaseColour(k), 0);
    PrintAt(s.console, WtRow, FieldColumn, std::string(80 - FieldColumn + 1, ' '), 15, 0);
    const std::string text = EditUntilEnter(s, NumberValueText(standard.wtConcentration), WtRow, 7);
    if (text.empty()) continue;
    const float wt = static_cast<float>(TextToNumber(text));
    standard.rawWt = wt;
    if (AllowedWt(wt, method)) return wt;
    s.speaker.Bell();
    PrintAt(s.console, 22, 53, std::string(80 - 53 + 1, ' '), 15, 0);
    PrintAt(s.console, 22, 53, NumberItem(wt) + " Not Allowed Value", 12, 0);
  }
}

}  // namespace

void InternalStandardDialog(Session& s, QuantifyView& view, int method) {
  view.method = method;
  ReadRirColumn(s.state.foundPhases, view.rirColumn);
  ClearRows(s, 18, 18);
  PrintAt(s.console, 18, 15,
          method == FlushedSampleMethod ? "Quantification by matrix-flushing method / flushed"
                                        : "Quantification by matrix-flushing method / original",
          9, 0);
  const int k = AskStandard(s, view);
  if (k == 0) {
    FallBackToAdiabatic(s, view);
    return;
  }
  view.standard = k;
  view.standardWtPct = AskStandardWt(s, k, method);
  DrawQuantification(s, view);
}

}  // namespace tolvar
