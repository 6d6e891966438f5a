/*
 * Computes the weights of the found phases by the method set in the view and draws the whole
 * quantification screen from them. DrawQuantification computes first, because the phase rows and
 * the amorphous line print what ComputeWeights stores, and then refills the RIR column from the
 * phases. ReadRirColumn is the way back, from edited text to numbers, and has to run before a
 * redraw that should honour the edits. Phases, column entries and bar positions all count from 1.
 */
#include "identify/quantify_view.h"

#include <string>

#include "data/candidate.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/session.h"
#include "science/quantification.h"
#include "platform/clock.h"

namespace tolvar {

namespace {

constexpr const char* TableHeader =
    "  SN   PhaseID     Formula and Name        ISF %     IEW      RIR   wt% Concent.";
constexpr const char* AmorphousLabel = "                   amorphous material                             ";
constexpr const char* Figure = "######.##";

bool AfterAutomaticProcedure(const SessionState& st) { return st.procedureChoice == 2 || st.procedureChoice == 3; }

void Header(Session& s) {
  const std::string rule(80, '-');
  PrintAt(s.console, 1, 1, rule, 1, 15);
  // Row 0 of the found phases stands for the sample itself, so its phaseId serves as the sample's
  // name.
  std::string line = "SampleID: " + s.state.foundPhases[FoundPhaseList::MeasuredRow].phaseId + "     Date: " +
                     DateText(s.clock) + "     Time: " + TimeText(s.clock) + "    Program: TOLVAR98";
  // Cut at 80 characters, so that a long id loses the end of the line instead of running into row
  // 3.
  PrintAt(s.console, 2, 1, line.substr(0, 80), 15, 1);
  PrintAt(s.console, 3, 1, rule, 1, 15);
}

// The search figures (automatic procedures only), the number of phases and the table heading.
void Summary(Session& s) {
  const SessionState& st = s.state;
  // After an automatic procedure the search figures take rows 4 to 6, the phase count row 7 and
  // the caption row 8. Otherwise rows 4 and 5 stay empty and the other two move up to rows 6 and
  // 7. The table heading keeps its fixed row either way.
  int row = 4;
  if (AfterAutomaticProcedure(st)) {
    PrintAt(s.console, row++, 1,
            NumberItem(st.phasesSearched) + "Phases Searched " + NumberItem(st.phasesMatched) +
                "Matched in an elapsed time of " + NumberItem(st.searchTime) + "Sec.",
            0, 5);
    PrintAt(s.console, row++, 1, "Number of candidate phases                   = " + NumberItem(st.candidateTotal), 0,
            2);
    PrintAt(s.console, row++, 1,
            "Maximum number of uesd best candidate phases = " + NumberItem(st.parameters.maxUsedCandidates), 0, 3);
  } else {
    row += 2;  // two empty lines in place of the search figures
  }
  PrintAt(s.console, row++, 1, "Number of present phases                     = " + NumberItem(st.foundPhases.n), 15,
          6);
  PrintAt(s.console, row, 1, "Phases found:", 12, 1);
  PrintAt(s.console, QuantifyTableRow, 1, TableHeader, 14, 4);
}

// The texts before the figures take 4 + 3 + 8 + 4 + 20 = 39 columns and each figure 9, which puts
// the RIR in columns 58 to 66. RirColumn and RirWidth have to fit this layout, since the bar and
// the editor write over it. ISF% is the reciprocal of scaleK: 4 gives 25.
void PhaseRows(Session& s) {
  const FoundPhaseList& found = s.state.foundPhases;
  for (int k = 1; k <= found.n; ++k) {
    const FoundPhase& phase = found[k];
    // A phase without a scale factor shows an ISF% of 0 rather than dividing by zero.
    const float isfPct = phase.scaleK != 0 ? 100.0f / phase.scaleK : 0.0f;
    PrintAt(s.console, QuantifyTableRow + k, 1,
            FormatTemplate(k, "####") + "   " + FixedWidth(phase.phaseId, 8) + "    " +
                FixedWidth(phase.formulaAndName, 20) + FormatTemplate(isfPct, Figure) +
                FormatTemplate(phase.iew, Figure) + FormatTemplate(phase.rir, Figure) +
                FormatTemplate(phase.wtConcentration, Figure),
            foundPhaseColour(k), 0);
  }
}

void MethodLines(Session& s, const QuantifyView& view) {
  const FoundPhaseList& found = s.state.foundPhases;
  if (view.method == AdiabaticMethod) {
    PrintAt(s.console, 18, 20, "Quantification by adiabatic principle method", 10, 0);
    return;
  }
  // The amorphous share follows directly below the last phase and exists only for the flushing
  // methods. view.standard must then be the number of a found phase, as it picks both the name and
  // the colour.
  PrintAt(s.console, QuantifyTableRow + found.n + 1, 1, AmorphousLabel + FormatTemplate(view.amorphous, Figure), 15, 0);
  const int colour = foundPhaseColour(view.standard);
  PrintAt(s.console, 18, 6,
          "Quantification by matrix-flushing, using" + NumberText(view.standardWtPct) + "% of " +
              found[view.standard].formulaAndName,
          colour, 0);
  PrintAt(s.console, 19, 6,
          view.method == FlushedSampleMethod ? "The calculated wt% concentration is that in the flushed sample"
                                             : "The calculated wt% concentration is that in the original sample",
          colour, 0);
}

void Statistics(Session& s) {
  const SessionState& st = s.state;
  // With no phase found the whole pattern still remains, so 100 is shown without consulting
  // remainingIntensity, which is a fraction.
  const float remaining = st.foundPhases.n == 0 ? 100.0f : st.remainingIntensity * 100;
  PrintAt(s.console, 20, 1,
          "Remaining Intensity%   =" + FormatTemplate(remaining, "###.##") + "  ,  R(all)% =" +
              FormatTemplate(st.rAll * 100, "###.##") + "  ,  R% =" + FormatTemplate(st.rAssigned * 100, "###.##"),
          15, 6);
  const int remainingLines = st.slots[RemainingSlot].Count();
  const int unassigned = st.slots[UnassignedSlot].Count();
  PrintAt(s.console, 21, 1, "  Remaining Lines (RemL) =" + FormatTemplate(remainingLines, "###"), 0, 3);
  PrintAt(s.console, 22, 1, "  Unassigned Lines (UL)  =" + FormatTemplate(unassigned, "###"), 0, 2);
  // Residual lines are the remaining ones that are not unassigned: 12 remaining with 5 unassigned
  // give 7.
  PrintAt(s.console, 23, 1, "  Residual Lines (ResL)  =" + FormatTemplate(remainingLines - unassigned, "###"), 0, 5);
}

struct KeyLabel {
  int row, col;
  const char* key;
  const char* text;
};

constexpr KeyLabel KeyBar[] = {
    {24, 1, "F1", "restor origenal value  "},    {24, 30, "F2", "adiabatic principle     "},
    {25, 1, "F3", "matrix-flushing/flushed"},    {25, 30, "F4", "matrix-flushing/origenal"},
    {25, 60, "F5 ", "s-m table"},                {25, 74, "Esc", "quit"},
};

// Row 24 shows its keys in 0 on 3 and texts in 15 on 4; row 25 the other way round.
void KeyBarRows(Session& s) {
  ClearRows(s, 23, 23);
  for (const KeyLabel& label : KeyBar) {
    const bool upper = label.row == 24;
    PrintAt(s.console, label.row, label.col, label.key, upper ? 0 : 15, upper ? 3 : 4);
    // The text continues at the cursor, right after the key name, so only its colours are set
    // here. White on black is restored after each label.
    s.console.Color(upper ? 15 : 0, upper ? 4 : 3);
    s.console.Print(label.text);
    s.console.Color(15, 0);
  }
}

// Weights go into the phases themselves. Only flushing sets view.amorphous; after the adiabatic
// method it keeps its old value, which MethodLines does not print.
void ComputeWeights(FoundPhaseList& found, QuantifyView& view) {
  if (view.method == AdiabaticMethod) {
    AdiabaticWeights(found);
    return;
  }
  const FlushedBasis basis =
      view.method == FlushedSampleMethod ? FlushedBasis::FlushedSample : FlushedBasis::OriginalSample;
  view.amorphous = MatrixFlushingWeights(found, view.standard, view.standardWtPct, basis);
}

void WriteRirColumn(const FoundPhaseList& found, ItemTable& column) {
  // One entry more than there are phases: entry 0 stays unused, so the bar's index is also the
  // phase number.
  column.assign(static_cast<std::size_t>(found.n) + 1, ItemEntry{});
  for (int k = 1; k <= found.n; ++k) column[static_cast<std::size_t>(k)].value = NumberValueText(found[k].rir);
}

}  // namespace

void ReadRirColumn(FoundPhaseList& found, const ItemTable& column) {
  for (int k = 1; k <= found.n && k < static_cast<int>(column.size()); ++k) {
    const float rir = static_cast<float>(TextToNumber(column[static_cast<std::size_t>(k)].value));
    // A text that reads as 0 becomes an RIR of 1, so no phase takes a zero from the column; 2.5 is
    // stored as it is.
    found[k].rir = rir == 0 ? 1.0f : rir;
  }
}

// Both rows are included, and nothing is drawn when first is greater than last.
void ClearRows(Session& s, int first, int last) {
  for (int row = first; row <= last; ++row) PrintAt(s.console, row, 1, std::string(80, ' '), 15, 0);
}

void DrawQuantification(Session& s, QuantifyView& view) {
  FoundPhaseList& found = s.state.foundPhases;
  ComputeWeights(found, view);
  WriteRirColumn(found, view.rirColumn);
  s.console.Color(15, 0);
  s.console.Cls();
  Header(s);
  Summary(s);
  PhaseRows(s);
  MethodLines(s, view);
  // The key bar blanks row 23 first, so the statistics go after it.
  KeyBarRows(s);
  Statistics(s);
  // Each redraw puts the bar back on the first phase, also after a method key pressed further
  // down.
  view.bar = {QuantifyTableRow + 1, 1};
  // The red block covers the RIR field and one column on each side. With no phase there is no row
  // to mark.
  if (found.n > 0) PrintAt(s.console, view.bar.row, RirColumn - 1, std::string(RirWidth + 2, ' '), 4, 4);
}

}  // namespace tolvar
