// The quantification screen's state and its drawing: the found phases with their weight
// percentages in the chosen method, the remaining-lines figures and the key bar.
#pragma once

#include <string>

#include "data/found_phase.h"
#include "data/item_table.h"
#include "frame/move_list_bar.h"

namespace tolvar {

struct Session;

enum QuantifyMethod : int {
  AdiabaticMethod = 2,
  FlushedSampleMethod = 3,   // matrix flushing, reported for the sample with the internal standard
  OriginalSampleMethod = 4,  // matrix flushing, reported for the sample without it
};

// The RIR column sits in the table rows 10 to 9 + n.
inline constexpr int QuantifyTableRow = 9;
inline constexpr int RirColumn = 63;
inline constexpr int RirWidth = 4;

struct QuantifyView {
  int method = AdiabaticMethod;
  std::string snText;       // SN of the internal standard as typed; empty until one is chosen
  int standard = 0;         // the internal standard of methods 3 and 4
  float standardWtPct = 0;  // its wt% in the flushed sample
  float amorphous = 0;      // methods 3 and 4: what the found phases leave of 100
  ItemTable rirColumn;      // entries 1..n: the RIR texts being edited
  ListBarPosition bar;      // the RIR entry being edited and its row
};

// The RIR texts into the found phases; a text that reads as 0 stores 1.
void ReadRirColumn(FoundPhaseList& found, const ItemTable& column);

// Computes the weights in the view's method, then draws the whole screen with the bar on the
// first RIR entry.
void DrawQuantification(Session& s, QuantifyView& view);

// Blanks whole rows first..last in 15 on 0.
void ClearRows(Session& s, int first, int last);

}  // namespace tolvar
