/*
 * Corrects the sample's 2-theta values with a line fitted to the internal standard's deviations.
 * Planning only reads the session: it fits deviation against observed angle and works out the mean
 * absolute deviation before and after. The plan is then shown, and the slots change only if the
 * mean gets smaller. Without a solvable fit the closest-line correction takes over. Angles are in
 * radians until they are prepared for display.
 */
#include "sample/linear_interpolation_correction.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "frame/session.h"
#include "sample/closest_line_correction.h"
#include "sample/matched_pairs.h"

namespace tolvar {

namespace {

constexpr std::string_view PairField = "#####.####";
constexpr std::string_view MeanField = "####.####";

float Mean(float sum, std::size_t n) { return sum / static_cast<float>(n); }

void ShowPairs(Console& console, const LinearCorrectionPlan& plan) {
  console.PrintLine("INTERNAL-STANDARD INPUT DATA AFTER I-S CORRECTION");
  console.PrintLine("    d(TRUE)  2*TH(TRUE) d(CORR)  2*TH(CORR) 2*TH-DEL");
  for (const CorrectedPair& p : plan.pairs) {
    std::string line;
    for (float value : {p.trueD, p.trueTwoTheta, p.correctedD, p.correctedTwoTheta, p.residual})
      line += FormatTemplate(value, PairField);
    console.PrintLine(line);
  }
  console.NewLine();
  // The pairs are already in degrees, but the two means are still in radians and are converted
  // here.
  console.PrintLine("MEAN DELTA(2*TH) OF I-S BEFOR I-S CORRECTION = " +
                    FormatTemplate(static_cast<double>(plan.meanBefore) * RadToDeg, MeanField));
  console.NewLine();
  console.PrintLine("MEAN DELTA(2*TH) OF I-S AFTER I-S CORRECTION = " +
                    FormatTemplate(static_cast<double>(plan.meanAfter) * RadToDeg, MeanField));
}

}  // namespace

// The fit predicts true minus observed, so the prediction is added. With a = 0.001 and b = 0.01,
// an observed 0.5 becomes 0.5 + 0.006 = 0.506.
float CorrectTwoTheta(const LineFit& fit, float twoTheta) {
  const float predicted = fit.b * twoTheta + fit.a;
  return twoTheta + predicted;
}

LinearCorrectionPlan PlanLinearCorrection(const SessionState& st) {
  LinearCorrectionPlan plan;
  const std::size_t n = MatchedPairCount(st);
  if (n == 0) return plan;
  const PatternSlot& matched = st.slots[MatchedSampleSlot];
  std::vector<float> x(n), y(n);
  float sumBefore = 0;
  for (std::size_t k = 1; k <= n; ++k) {
    // Slot lines and deltas count from 1, the fit's vectors from 0.
    x[k - 1] = 2 * matched.lines[k].theta;
    y[k - 1] = st.tthDelta[k];
    sumBefore += std::fabs(st.tthDelta[k]);
  }
  plan.meanBefore = Mean(sumBefore, n);
  // Until a fit succeeds the mean counts as unchanged, so the plan shows no improvement.
  plan.meanAfter = plan.meanBefore;
  plan.fit = FitLine(x, y);
  if (!plan.fit.solvable) return plan;

  float sumAfter = 0;
  for (std::size_t k = 1; k <= n; ++k) {
    const float observed = x[k - 1];
    const float corrected = CorrectTwoTheta(plan.fit, observed);
    const float trueTwoTheta = observed + st.tthDelta[k];
    // What the line leaves uncorrected: observed 0.5 with delta 0.008 is truly 0.508, and a
    // corrected 0.506 leaves 0.002.
    const float residual = trueTwoTheta - corrected;
    sumAfter += std::fabs(residual);
    plan.pairs.push_back(CorrectedPair{matched.lines[k].d + st.dDelta[k], trueTwoTheta * RadToDeg,
                                       DFromTheta(matched.Lamda, corrected / 2), corrected * RadToDeg,
                                       residual * RadToDeg});
  }
  plan.meanAfter = Mean(sumAfter, n);
  return plan;
}

// Shifts the lines of both the whole sample and its unmatched part, so the two stay consistent
// when either is saved. Intensities are untouched. The new angles overwrite the old, so a second
// call would correct them twice.
void ApplyLinearCorrection(SessionState& st, const LineFit& fit) {
  for (int number : {SampleSlot, UnmatchedSampleSlot}) {
    PatternSlot& slot = st.Slot(number);
    for (std::size_t i = 1; i <= HeldLines(slot); ++i) {
      PatternLine& line = slot.lines[i];
      line.theta = CorrectTwoTheta(fit, 2 * line.theta) / 2;
      // Must follow the new theta, from which d is derived.
      line.d = DFromTheta(slot.Lamda, line.theta);
    }
  }
}

void LinearInterpolationCorrection(Session& s) {
  SessionState& st = s.state;
  Console& console = s.console;
  const LinearCorrectionPlan plan = PlanLinearCorrection(st);
  if (!plan.fit.solvable) {
    ClosestLineCorrection(st);
    return;
  }
  ShowLineFit(console, plan.fit);
  ShowPairs(console, plan);
  // An equal mean does not count as an improvement and leaves the sample as it was.
  const bool improves = plan.meanAfter < plan.meanBefore;
  console.Color(improves ? 10 : 12, 0);
  console.NewLine();
  if (improves) {
    st.correctionMark = true;
    console.PrintLine("SAMPLE DATA WILL BE CORRECTED.");
    ApplyLinearCorrection(st, plan.fit);
  } else {
    console.PrintLine("SAMPLE DATA WILL NOT BE CORRECTED.");
  }
  console.NewLine();
  console.Color(3, 0);
  console.PrintLine("Press any key to continue.....");
  console.Color(15, 0);
  // Holds the tables on screen, since the caller prints the next match report right after this
  // returns.
  s.keyboard.Wait();
}

}  // namespace tolvar
