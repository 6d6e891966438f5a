/*
 * When an edited item has an entry in the table below, the derived values are recomputed in the
 * session first and then printed from there over the rows that depend on it.
 */
#include "parameters/parameters_live_values.h"

#include <string>

#include "data/number_format.h"
#include "data/parameter_table.h"
#include "data/session_state.h"
#include "parameters/parameters_layout.h"
#include "platform/console.h"

namespace tolvar {

namespace {

constexpr int WeightDItem = 8;
constexpr int MinAgFomItem = 11;

// Which rows an edit updates, and in which colour.
struct LiveUpdate {
  int editedItem;
  int colour;
  bool showsWeightD;
};

// An item missing here makes UpdateOf return null, and the edit then changes neither the session
// nor the screen.
constexpr LiveUpdate Updates[] = {
    {4, 10, true},
    {8, 14, false},
    {9, 13, false},
    {10, 11, false},
};

const LiveUpdate* UpdateOf(int item) {
  for (const LiveUpdate& update : Updates)
    if (update.editedItem == item) return &update;
  return nullptr;
}

// Printed over the item's row from the bar's first column, in the colour on black.
void ShowOnRow(Console& console, int item, float value, int colour) {
  const int row = item + ParameterRowOffset;
  const int col = ParameterValueColumn - 1;
  // The blanks reach one column past the value field on each side and go first, since a shorter
  // number would otherwise leave the old one's last characters standing.
  PrintAt(console, row, col, std::string(ParameterValueWidth + 2, ' '), colour, 0);
  PrintAt(console, row, col, NumberText(value), colour, 0);
}

}  // namespace

void ShowLiveParameterValues(Console& console, SessionState& st, int editedItem) {
  const LiveUpdate* update = UpdateOf(editedItem);
  if (!update) return;
  recomputeDerived(st, editedItem);
  const ParameterSet& p = st.parameters;
  if (update->showsWeightD) ShowOnRow(console, WeightDItem, p.weightD, update->colour);
  ShowOnRow(console, MinAgFomItem, p.minAgFom, update->colour);
}

}  // namespace tolvar
