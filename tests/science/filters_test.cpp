// The building blocks of the peak search on small profiles with known answers.
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "science/kalpha2_strip.h"
#include "science/savitzky_golay.h"
#include "science/scan_segments.h"
#include "science/snip_background.h"
#include "synthetic_scan.h"

namespace tolvar {
namespace {

using testing::Alpha2Angle;
using testing::Gaussian;
using testing::TruePeak;

TEST(SavitzkyGolay, WeightsOfTheTextbookWindows) {
  // The arguments are half-width, order of the polynomial and derivative, so these are five-point
  // windows. The smoothing weights add up to 35 / 35, which keeps a constant as it is, and those
  // of the second derivative to 0.
  const std::vector<double> smooth = SavitzkyGolayWeights(2, 2, 0), second = SavitzkyGolayWeights(2, 2, 2);
  const double smooth35[] = {-3, 12, 17, 12, -3}, second7[] = {2, -1, -2, -1, 2};
  for (int k = 0; k < 5; ++k) {
    EXPECT_NEAR(smooth[k], smooth35[k] / 35, 1e-12) << k;
    EXPECT_NEAR(second[k], second7[k] / 7, 1e-12) << k;
  }
  // A cubic is reproduced by a cubic fit, and its second derivative found, away from the ends.
  std::vector<double> cubic;
  for (int i = 0; i < 30; ++i) cubic.push_back(0.01 * i * i * i - 0.5 * i * i + 3 * i + 7);
  const std::vector<double> same = ApplyWindow(cubic, SavitzkyGolayWeights(4, 3, 0));
  const std::vector<double> bend = ApplyWindow(cubic, SavitzkyGolayWeights(4, 3, 2));
  // With a half-width of 4, points 4 to 25 of the 30 have their whole window inside the data. The
  // second derivative of the cubic is 0.06 i - 1.
  for (int i = 4; i < 26; ++i) {
    EXPECT_NEAR(same[i], cubic[i], 1e-9) << i;
    EXPECT_NEAR(bend[i], 0.06 * i - 1, 1e-9) << i;
  }
  // The variance of a smoothed point is the sum of the squared weights times the points'.
  EXPECT_NEAR(ApplyWindowVariance(std::vector<double>(9, 2.0), smooth)[4], 2 * (9 + 144 + 289 + 144 + 9) / 1225.0, 1e-12);
}

TEST(SnipBackground, FollowsASlopeUnderPeaksAndClipsThem) {
  std::vector<double> values, truth;
  const TruePeak peaks[] = {{100, 5000, 6}, {130, 300, 6}, {260, 1500, 10}};
  for (int i = 0; i < 400; ++i) {
    double base = 300 - 0.5 * i + 0.001 * i * i;
    double y = base;
    for (const TruePeak& p : peaks) y += Gaussian(i, p);
    values.push_back(y);
    truth.push_back(base);
  }
  const std::vector<double> b = SnipBackground(values, 30);
  // The outer 30 points, one window width at each end, are left out. Under the peak of 5000 at 100
  // the base is 260, so the result may be off by 7.8 at most.
  for (int i = 30; i < 370; ++i) EXPECT_NEAR(b[i], truth[i], 0.03 * truth[i]) << i;
}

TEST(StripKalpha2, LeavesTheAlpha1ProfileOfADoublet) {
  const double alpha1 = 1.5405929, alpha2 = 1.5444274;
  const TruePeak lines[] = {{30, 1000, 0.1}, {80, 400, 0.15}, {140, 300, 0.3}};
  std::vector<double> x, net, expected;
  for (double t = 20; t < 150; t += 0.01) {
    double y = 0, one = 0;
    for (const TruePeak& p : lines) {
      one += Gaussian(t, p);
      // The second line has half the height and lies further off as the angle grows: about 0.08
      // degrees at 30, within the peak's width, but 0.79 at 140.
      y += Gaussian(t, p) + 0.5 * Gaussian(t, {Alpha2Angle(p.twoTheta, alpha1, alpha2), p.height, p.fwhm});
    }
    x.push_back(t);
    net.push_back(y);
    expected.push_back(one);
  }
  const std::vector<double> stripped = StripKalpha2(x, net, alpha1, alpha2, 0.5);
  // The tolerance is 1 percent of the tallest line, the same 10 counts at every angle.
  for (std::size_t i = 0; i < x.size(); ++i) ASSERT_NEAR(stripped[i], expected[i], 0.01 * 1000) << x[i];
  // A single wavelength strips nothing.
  EXPECT_EQ(StripKalpha2(x, net, alpha1, 0, 0), net);
}

TEST(ScanSegments, GapsSplitTheRuns) {
  // The jumps to 5 and to 9 split the data; the change of step from 0.1 to 0.05 does not. The ends
  // are exclusive, giving 0 to 4, 4 to 10 and a run of the single point 10.
  const std::vector<double> x = {1, 1.1, 1.2, 1.3, 5, 5.1, 5.2, 5.25, 5.3, 5.35, 9};
  const std::vector<Segment> runs = ScanSegments(x);
  ASSERT_EQ(runs.size(), 3u);
  EXPECT_EQ(runs[0].end, 4u);
  EXPECT_EQ(runs[1].begin, 4u);
  EXPECT_EQ(runs[2].begin, 10u);
}

}  // namespace
}  // namespace tolvar
