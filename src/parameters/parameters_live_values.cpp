#include "parameters/parameters_live_values.h"

#include <string>

#include "data/number_format.h"
#include "data/parameter_table.h"
#include "frame/session.h"
#include "parameters/parameters_layout.h"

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
void ShowOnRow(Session& s, int item, float value, int colour) {
  const int row = item + ParameterRowOffset;
  const int col = ParameterValueColumn - 1;
  PrintAt(s.console, row, col, std::string(ParameterValueWidth + 2, ' '), colour, 0);
  PrintAt(s.console, row, col, NumberText(value), colour, 0);
}

}  // namespace

void ShowLiveParameterValues(Session& s, int editedItem) {
  const LiveUpdate* update = UpdateOf(editedItem);
  if (!update) return;
  recomputeDerived(s.state, editedItem);
  const ParameterSet& p = s.state.parameters;
  if (update->showsWeightD) ShowOnRow(s, WeightDItem, p.weightD, update->colour);
  ShowOnRow(s, MinAgFomItem, p.minAgFom, update->colour);
}

}  // namespace tolvar
