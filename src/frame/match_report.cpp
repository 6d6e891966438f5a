/*
 * Prints two line-by-line match reports and a listing of phases, and leaves the results of the
 * match in the session state. Both reports merge the standard's and the sample's lines into
 * st.matchWork, walk the merged lines printing pairs and single lines, hand the counts to
 * FillResultLists, keep the deviations and end with a summary taken from st.match. The first
 * report derives its figures from its own walk. The scaled one reads K, IEW, B and MissThreshold
 * as they stand in st.match, so a match has to come before it.
 */
#include "frame/match_report.h"

#include <initializer_list>
#include <string>

#include "data/label_3hp.h"
#include "data/line_position.h"
#include "data/number_format.h"
#include "data/session_state.h"
#include "data/slot_table.h"
#include "frame/match_phase.h"
#include "platform/console.h"
#include "science/match_lines.h"

namespace tolvar {

namespace {

// Ten characters wide, so three fields take exactly the 30 columns that SampleIndent leaves blank;
// a change of width here must be made there too.
constexpr std::string_view LineField = "#####.####";
constexpr std::string_view PeakField = "######.####";
const std::string SampleIndent(30, ' ');  // the three standard columns left empty

std::string Fields(std::initializer_list<double> values) {
  std::string text;
  for (double value : values) text += FormatTemplate(value, LineField);
  return text;
}

double TwoThetaDegrees(float theta) { return 2.0 * RadToDeg * theta; }

// The difference is taken in radians and converted afterwards; positive means that the standard
// line lies at the higher angle.
double TwoThetaDelta(const MergedLine& standard, const MergedLine& sample) {
  return TwoThetaDegrees(standard.theta - sample.theta);
}

// One line of the report as measured: a standard line, a sample line, or a pair with its deviations.
std::string MeasuredLine(const MergedLine* standard, const MergedLine* sample) {
  // The pair has to be tested first, since either single test would also accept it. The last
  // return reads sample without a test, so at least one of the two pointers must be set.
  if (standard && sample)
    return Fields({standard->d, standard->intensity, TwoThetaDegrees(standard->theta), sample->d, sample->intensity,
                   TwoThetaDegrees(sample->theta), standard->d - sample->d, TwoThetaDelta(*standard, *sample)});
  if (standard) return Fields({standard->d, standard->intensity, TwoThetaDegrees(standard->theta)});
  return SampleIndent + Fields({sample->d, sample->intensity, TwoThetaDegrees(sample->theta)});
}

// d and 2-theta of the standard line minus the sample line, for every pair of slots 8 and 4.
void KeepDeviations(SessionState& st, int pairs) {
  const auto& sample = st.slots[MatchedSampleSlot].lines;
  const auto& standard = st.slots[MatchedStandardSlot].lines;
  // One element more than there are pairs, because the slots' lines count from 1 and element 0
  // stays 0. With no pairs the vectors shrink to that one element, which also clears the
  // deviations of an earlier match.
  st.dDelta.assign(static_cast<std::size_t>(pairs) + 1, 0.0f);
  st.tthDelta.assign(static_cast<std::size_t>(pairs) + 1, 0.0f);
  for (std::size_t k = 1; k <= static_cast<std::size_t>(pairs); ++k) {
    st.dDelta[k] = standard[k].d - sample[k].d;
    // Kept in the unit of theta, without the RadToDeg factor, unlike the 2*TH-DEL column of the
    // report, which is in degrees.
    st.tthDelta[k] = 2 * (standard[k].theta - sample[k].theta);
  }
}

// The two summary lines of a match report.
void WriteSummary(Console& console, const SessionState& st) {
  // The figures are printed as they stand, so the caller must have finished st.match first. The
  // phase's id and title come from the matched standard slot, not from the slot that was matched.
  const MatchFigures& m = st.match;
  const PatternSlot& standard = st.slots[MatchedStandardSlot];
  console.Color(9, 0);
  console.PrintLine("AGREEMENT    Md-DEL   MATCH  MISSING  3hp      PhaseID  FORMULA/NAME");
  console.Color(14, 0);
  // The figure of merit adds 0.0005 to the mean d difference; the report shows the mean itself.
  console.PrintLine(FormatTemplate(m.AG, "#####.###") + "  " +
                    FormatTemplate(static_cast<double>(m.MdDEL) - 0.0005, "#.######") +
                    FormatTemplate(m.MAT, "######") + FormatTemplate(m.MIS, "########") + "     " +
                    Label3hp(m.S3hp) + "      " + standard.id + " " + standard.title);
  console.Color(15, 0);
}

// The walk of the K report: sample intensities scaled by K, only the missing standard lines kept.
MatchCounts WalkScaled(Console& console, SessionState& st, int n) {
  // A reference to the live figures: K, IEW and MissThreshold are those of the preceding match,
  // and the walk changes none of them. Only S3hp is replaced, once the walk is over.
  const MatchFigures& m = st.match;
  MatchCounts c;
  float s3hp = 0;
  ClassifyMergedLines(st.matchWork.merged, n, MatchWindowOf(st.parameters, st.slots[SampleSlot]),
                      [&](const MergedLine* standard, const MergedLine* sample) {
                        if (standard && sample) {
                          // With K = 0.5 a sample line of 80 becomes 40; against a standard line
                          // of 30 the excess is 10, and if IEW is 5 a blank line is printed before
                          // the pair to set it off.
                          float scaled = m.K * sample->intensity;
                          float excess = scaled - standard->intensity;
                          ++c.pairs;
                          // The matched sample line is handed over with its scaled intensity,
                          // whereas an unmatched one further down keeps its measured intensity and
                          // is scaled for the printed row alone.
                          PutLine(st.slots[MatchedSampleSlot], c.pairs, *sample, scaled);
                          PutLine(st.slots[MatchedStandardSlot], c.pairs, *standard, standard->intensity);
                          s3hp += standard->code;
                          // A sample line stronger than its standard line is shared with another phase.
                          if (excess > m.IEW) console.NewLine();
                          console.PrintLine(Fields({standard->d, standard->intensity, TwoThetaDegrees(standard->theta),
                                                    sample->d, scaled, TwoThetaDegrees(sample->theta),
                                                    standard->d - sample->d, excess}));
                        } else if (standard) {
                          // A standard line too weak to be expected is neither printed nor
                          // counted, so MIS covers just the lines at or above the threshold.
                          // Written as a negated >=, the test also drops an intensity that is not
                          // a number.
                          if (!(standard->intensity >= m.MissThreshold)) return;
                          PutLine(st.slots[MissingStandardSlot], ++c.unmatchedStandard, *standard,
                                  standard->intensity);
                          console.PrintLine(
                              Fields({standard->d, standard->intensity, TwoThetaDegrees(standard->theta)}));
                        } else {
                          PutLine(st.slots[UnmatchedSampleSlot], ++c.unmatchedSample, *sample, sample->intensity);
                          console.PrintLine(SampleIndent + Fields({sample->d, m.K * sample->intensity,
                                                                   TwoThetaDegrees(sample->theta)}));
                        }
                      });
  // The sum of the codes of the paired standard lines; missing lines add nothing to it.
  st.match.S3hp = s3hp;
  return c;
}

// The slot supplies the id, the counts and the scale, while the three peaks are read from the
// session state.
void ListSlot(Console& console, const SessionState& st, int number) {
  const PatternSlot& slot = st.Slot(number);
  console.NewLine();
  console.PrintLine("The PhaseID IS ( " + slot.id + " ) AND The Phase NO. IS ( " + NumberItem(number) + " ).");
  console.NewLine();
  console.PrintLine("LAMDA = " + NumberItem(slot.Lamda) + "      NO. OF REFLECTIONS = " + NumberItem(slot.count));
  console.NewLine();
  console.PrintLine("THE HIGHEST THREE REFLECTIONS :");
  console.NewLine();
  console.PrintLine("        d         I");
  for (std::size_t i = 0; i < st.highPeakD.size(); ++i)
    console.PrintLine(FormatTemplate(st.highPeakD[i], PeakField) + FormatTemplate(st.highPeakIntensity[i], PeakField));
  console.NewLine();
  console.PrintLine("MAX.(I) = " + NumberItem(slot.maxIntensity) + "      SCALE(I) = " + NumberItem(slot.scale));
}

}  // namespace

void MatchReport(Console& console, SessionState& st) {
  console.Cls();
  console.NewLine();
  console.PrintLine("d-STANDARD  INTENSITY  2*THETA   d-SAMPLE  INTESITY  2*THETA    d-DEL   2*TH-DEL");
  // Makes room for the merge, so it has to precede MergeLines; MaxLines is set when StartUp sizes
  // the stores.
  st.matchWork.Reserve(st.MaxLines);
  MatchLists lists = SessionMatchLists(st);
  int n = MergeLines(st.slots[StandardSlot], st.slots[SampleSlot], st.matchWork, lists);
  // The walk pairs the lines and calls back for printing in the same pass, so the rows appear in
  // merged order and the counts in c agree with the lists.
  MatchCounts c = WalkAndPair(st.matchWork, n, MatchWindowOf(st.parameters, st.slots[SampleSlot]), lists,
                              [&](const MergedLine* standard, const MergedLine* sample) {
                                console.PrintLine(MeasuredLine(standard, sample));
                              });
  FillResultLists(st.slots[StandardSlot], st.slots[SampleSlot], lists, c, true);
  st.match.MAT = static_cast<float>(c.pairs);
  st.match.S3hp = c.s3hp;
  KeepDeviations(st, c.pairs);
  console.NewLine();
  // Without a pair there is no ratio to take K from: the deviations are emptied by now, but no
  // figures are computed, no summary is printed and fixedIewOnce keeps its value.
  if (c.pairs == 0) return;
  // This report always derives its own K; a scale kept for the next match stays kept.
  MatchSettings settings = SessionMatchSettings(st);
  settings.keptScale = 0;
  ComputeMatchFigures(settings, lists, c.unmatchedStandard, st.match);
  // In any mode but 1 a fixed IEW serves for one match, and it is used up only here, after the
  // figures have been computed with it.
  if (st.parameters.iewMode != 1) st.fixedIewOnce = false;
  WriteSummary(console, st);
}

void ScaledMatchReport(Console& console, SessionState& st) {
  console.NewLine();
  console.PrintLine("d-STANDARD  INTENSITY  2*THETA   d-SAMPLE K*INTESITY 2*THETA   d-DELTA   I-DELTA");
  st.matchWork.Reserve(st.MaxLines);
  MatchLists lists = SessionMatchLists(st);
  int n = MergeLines(st.slots[StandardSlot], st.slots[SampleSlot], st.matchWork, lists);
  // The lines are classified again with the current window, so the pairs follow the present
  // parameters while K remains that of the earlier match.
  MatchCounts c = WalkScaled(console, st, n);
  FillResultLists(st.slots[StandardSlot], st.slots[SampleSlot], lists, c, false);
  MatchFigures& m = st.match;
  m.MAT = static_cast<float>(c.pairs);
  m.MIS = static_cast<float>(c.unmatchedStandard);
  KeepDeviations(st, c.pairs);
  console.NewLine();
  // B as a percentage, for example 0.25 gives 25. It is set before the test for pairs, so it is
  // renewed even when no summary follows.
  m.Rpct = 100 * m.B;
  // Without pairs there is no figure of merit to show (it would divide by MAT).
  if (c.pairs == 0) return;
  // MAT and MIS must already hold the new counts, since AgreementFom takes them from m.
  m.AG = AgreementFom(m, st.parameters);
  WriteSummary(console, st);
}

void PhaseListing(Console& console, const SessionState& st, int first, int last) {
  for (int k = first; k <= last; ++k) {
    // Numbers outside 0 to SlotCount are skipped rather than ending the loop, so a range that is
    // partly valid still lists its valid part.
    if (k < 0 || k > SlotCount) continue;
    const PatternSlot& slot = st.Slot(k);
    if (slot.lines.size() < 2 || slot.lines[1].d == 0) continue;
    ListSlot(console, st, k);
  }
}

}  // namespace tolvar
