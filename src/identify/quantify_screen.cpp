/*
 * Runs the key loop of the quantification screen. MoveListBar moves over the RIR column, F2 to F4
 * apply a method and redraw, F5 and Esc leave, and another key that comes back from the bar starts
 * an edit. Edits stay as text in the view until a method key reads them into the found phases.
 */
#include "identify/quantify_screen.h"

#include "frame/field_editor.h"
#include "frame/session.h"
#include "identify/internal_standard_dialog.h"
#include "science/quantification.h"
#include "identify/quantify_view.h"
#include "identify/remaining_stats.h"

namespace tolvar {

namespace {

// Esc: the plot and every report after it work with the adiabatic weights.
void Leave(Session& s) {
  // A flushing method may have left its own weights in the phases, so they are computed again
  // before the plot hook runs.
  AdiabaticWeights(s.state.foundPhases);
  RemainingStatsForReport(s.state);
  if (s.state.identificationScreens.smTablePlot) s.state.identificationScreens.smTablePlot(s);
  if (s.console.GraphicsMode()) s.console.SetGraphicsMode(false);
  s.console.Color(15, 0);
}

void Adiabatic(Session& s, QuantifyView& view) {
  view.method = AdiabaticMethod;
  // The column must be read before drawing: DrawQuantification computes from the phases and
  // refills the column from them, so unread edits would be lost.
  ReadRirColumn(s.state.foundPhases, view.rirColumn);
  DrawQuantification(s, view);
}

// The current RIR entry in white on red; the key that ended the editing is returned.
Key EditRir(Session& s, QuantifyView& view) {
  std::string& text = view.rirColumn[static_cast<std::size_t>(view.bar.index)].value;
  int type = FieldSignedNumeric;
  FieldResult result = FieldEditor(s, text, type, view.bar.row, RirColumn, RirWidth, 15, 4);
  text = result.text;
  return result.endKey;
}

}  // namespace

void quantify(Session& s) {
  QuantifyView view;
  DrawQuantification(s, view);
  const int n = s.state.foundPhases.n;
  if (n == 0) {
    Leave(s);
    return;
  }
  Key key{};
  for (;;) {
    MoveListBar(s, view.bar, QuantifyTableRow, n, RirColumn, RirWidth, key, 0, 4, 15, view.rirColumn);
    if (key == keys::F(2)) {
      Adiabatic(s, view);
      key = Key{};
    } else if (key == keys::F(3) || key == keys::F(4)) {
      InternalStandardDialog(s, view, key == keys::F(3) ? FlushedSampleMethod : OriginalSampleMethod);
      key = Key{};
    } else if (key == keys::F(5)) {
      s.state.showSmTableRequest = 1;
      s.console.Color(15, 0);
      s.console.Cls();
      return;
    } else if (key == keys::Esc) {
      Leave(s);
      return;
    } else {
      // The key that ended the edit goes into the next MoveListBar call, whereas the method keys
      // reset it to an empty key.
      key = EditRir(s, view);
    }
  }
}

}  // namespace tolvar
