#include "sample/linear_interpolation_correction.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

constexpr float Lamda = 1.5406f;

// Matched sample lines at 2-theta 20, 30 and 40 degrees whose true positions lie 0.02, 0.03 and
// 0.04 degrees higher; one other sample line at 2-theta 50 degrees.
class LinearCorrection : public testing::ScreenTest {
 protected:
  LinearCorrection() {
    PatternSlot& matched = st.slots[4];
    matched.Lamda = Lamda;
    matched.lines.assign(4, PatternLine{});
    st.dDelta.assign(4, 0);
    st.tthDelta.assign(4, 0);
    const float twoTheta[] = {20, 30, 40};
    for (int k = 1; k <= 3; ++k) {
      PatternLine& line = matched.lines[static_cast<std::size_t>(k)];
      line.theta = twoTheta[k - 1] / 2 * DegToRad;
      line.d = DFromTheta(Lamda, line.theta);
      st.tthDelta[static_cast<std::size_t>(k)] = twoTheta[k - 1] / 1000 * DegToRad;
      st.dDelta[static_cast<std::size_t>(k)] = DFromTheta(Lamda, line.theta + st.tthDelta[static_cast<std::size_t>(k)] / 2) - line.d;
    }
    matched.count = 3;
    PatternSlot& sample = st.slots[2];
    sample.Lamda = Lamda;
    sample.lines.assign(2, PatternLine{});
    sample.lines[1].theta = 25 * DegToRad;
    sample.lines[1].d = DFromTheta(Lamda, sample.lines[1].theta);
    sample.count = 1;
  }

  SessionState& st = session.state;
};

TEST_F(LinearCorrection, ThePlanFitsTheDeviationsAndListsTheTruePositions) {
  LinearCorrectionPlan plan = PlanLinearCorrection(st);
  ASSERT_TRUE(plan.fit.solvable);
  EXPECT_NEAR(plan.fit.b, 0.001, 1e-6);
  EXPECT_NEAR(plan.meanBefore * RadToDeg, 0.03, 1e-6);
  EXPECT_LT(plan.meanAfter, plan.meanBefore / 100);
  ASSERT_EQ(plan.pairs.size(), 3u);
  EXPECT_NEAR(plan.pairs[0].trueTwoTheta, 20.02, 1e-4);
  EXPECT_NEAR(plan.pairs[0].correctedTwoTheta, 20.02, 1e-4);
  EXPECT_NEAR(plan.pairs[2].correctedD, plan.pairs[2].trueD, 1e-5);
  EXPECT_NEAR(plan.pairs[1].residual, 0, 1e-4);
}

TEST_F(LinearCorrection, ScreenCorrectsALineAtFiftyDegreesToFiftyPointZeroFive) {
  Keys(" ");
  ASSERT_TRUE(Run([&] { LinearInterpolationCorrection(session); }));
  EXPECT_TRUE(st.correctionMark);
  const PatternLine& line = st.slots[2].lines[1];
  EXPECT_NEAR(2 * line.theta * RadToDeg, 50.05, 1e-4);
  EXPECT_FLOAT_EQ(line.d, DFromTheta(Lamda, line.theta));
  const std::string screen = console.ScreenText();
  EXPECT_NE(screen.find("INTERNAL-STANDARD INPUT DATA AFTER I-S CORRECTION"), std::string::npos);
  EXPECT_NE(screen.find("   20.0200 "), std::string::npos);  // a true 2-theta, degrees, "#####.####"
  EXPECT_NE(screen.find("MEAN DELTA(2*TH) OF I-S BEFOR I-S CORRECTION =    0.0300"), std::string::npos);
  EXPECT_NE(screen.find("SAMPLE DATA WILL BE CORRECTED."), std::string::npos);
  EXPECT_NE(screen.find("Press any key to continue....."), std::string::npos);
}

TEST_F(LinearCorrection, NoGainLeavesTheSampleAsItWas) {
  // A sample that needs no correction: the fit cannot make the deviations smaller.
  st.tthDelta = {0, 0, 0, 0};
  Keys(" ");
  ASSERT_TRUE(Run([&] { LinearInterpolationCorrection(session); }));
  EXPECT_FALSE(st.correctionMark);
  EXPECT_FLOAT_EQ(st.slots[2].lines[1].theta, 25 * DegToRad);
  int row = 0;
  for (int r = 1; r <= 24; ++r)
    if (console.RowText(r).starts_with("SAMPLE DATA WILL NOT BE CORRECTED.")) row = r;
  ASSERT_NE(row, 0);
  EXPECT_EQ(console.At(row, 1).fg, 12);
}

TEST_F(LinearCorrection, AllMatchedLinesAtOneAngleFallBackToTheClosestLine) {
  for (int k = 1; k <= 3; ++k) st.slots[4].lines[static_cast<std::size_t>(k)].theta = 10 * DegToRad;
  const float d = st.slots[2].lines[1].d;
  LinearInterpolationCorrection(session);  // no key asked
  EXPECT_TRUE(st.correctionMark);
  // Every boundary lies at 10 degrees: the line at 25 steps on once, to pair 2.
  EXPECT_EQ(st.slots[2].lines[1].d, d + st.dDelta[2]);
  EXPECT_EQ(console.ScreenText().find_first_not_of("\n "), std::string::npos);
}

}  // namespace
}  // namespace tolvar
