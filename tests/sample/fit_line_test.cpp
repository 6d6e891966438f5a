#include "sample/fit_line.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "platform/console.h"

namespace tolvar {
namespace {

std::vector<float> Radians(std::initializer_list<float> degrees) {
  std::vector<float> out;
  for (float d : degrees) out.push_back(d * DegToRad);
  return out;
}

TEST(FitLine, DeviationsGrowingWithTheAngleGiveTheirSlope) {
  // 2-theta 20, 30 and 40 degrees, deviations 0.02, 0.03 and 0.04 degrees.
  LineFit fit = FitLine(Radians({20, 30, 40}), Radians({0.02f, 0.03f, 0.04f}));
  ASSERT_TRUE(fit.solvable);
  EXPECT_NEAR(fit.b, 0.001, 1e-6);
  EXPECT_NEAR(fit.a, 0, 1e-8);
  EXPECT_NEAR(fit.r, 1, 1e-5);
  EXPECT_NEAR(fit.esd, 0, 1e-8);
  // A line at 50 degrees moves to 50.05.
  EXPECT_NEAR(fit.b * 50 + fit.a * RadToDeg + 50, 50.05, 1e-5);
}

TEST(FitLine, FiguresOfAScatteredFit) {
  // (0, 0), (1, 1), (2, 1): D = 6, a = 1/6, b = 1/2, SSR = 1/6 with one degree of freedom.
  LineFit fit = FitLine(std::vector<float>{0, 1, 2}, std::vector<float>{0, 1, 1});
  ASSERT_TRUE(fit.solvable);
  EXPECT_FLOAT_EQ(fit.a, 1.0f / 6);
  EXPECT_FLOAT_EQ(fit.b, 0.5f);
  EXPECT_FLOAT_EQ(fit.esd, std::sqrt(1.0f / 6));
  EXPECT_FLOAT_EQ(fit.sigmaA, std::sqrt(5.0f / 36));
  EXPECT_FLOAT_EQ(fit.sigmaB, std::sqrt(1.0f / 12));
  EXPECT_FLOAT_EQ(fit.r, 3 / std::sqrt(12.0f));
}

TEST(FitLine, TwoPointsGiveTheLineButNoSpread) {
  LineFit fit = FitLine(std::vector<float>{1, 3}, std::vector<float>{2, 6});
  ASSERT_TRUE(fit.solvable);
  EXPECT_FLOAT_EQ(fit.b, 2);
  EXPECT_FLOAT_EQ(fit.a, 0);
  EXPECT_EQ(fit.sigmaA, 0);
  EXPECT_EQ(fit.sigmaB, 0);
  EXPECT_EQ(fit.r, 0);
  EXPECT_EQ(fit.esd, 0);
}

TEST(FitLine, NoLineThroughPointsAtOneAngle) {
  const float x = 30 * DegToRad;  // sums of such values need not cancel exactly in floats
  for (const std::vector<float>& xs : {std::vector<float>{x, x, x}, std::vector<float>{x}, std::vector<float>{}}) {
    LineFit fit = FitLine(xs, std::vector<float>{1e-4f, 2e-4f, 3e-4f});
    EXPECT_FALSE(fit.solvable) << xs.size();
    EXPECT_EQ(fit.a, 0);
    EXPECT_EQ(fit.b, 0);
  }
  EXPECT_FALSE(FitLine(std::vector<float>{1, NAN}, std::vector<float>{0, 0}).solvable);
}

TEST(FitLine, EqualDeviationsHaveNoCorrelation) {
  LineFit fit = FitLine(std::vector<float>{1, 2, 3}, std::vector<float>{0.5f, 0.5f, 0.5f});
  ASSERT_TRUE(fit.solvable);
  EXPECT_FLOAT_EQ(fit.a, 0.5f);
  EXPECT_NEAR(fit.b, 0, 1e-7);
  EXPECT_EQ(fit.r, 0);
}

TEST(ShowLineFit, FourLinesWithTheSecondNumberInTheNextPrintZone) {
  Console console;
  LineFit fit;
  fit.esd = 0.25f;
  fit.a = 1.0f / 6;
  fit.sigmaA = 0.5f;
  fit.b = -2;
  fit.sigmaB = 1e-9f;
  fit.r = 1;
  ShowLineFit(console, fit);
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));
  EXPECT_EQ(console.RowText(2).substr(0, 30), "                   ESD =  .25 ");
  // " .1666667 " ends in column 35: the sigma starts the zone at column 43.
  EXPECT_EQ(console.RowText(3).substr(0, 35), "INTERCEPT AND ITS SGMA =  .1666667 ");
  EXPECT_EQ(console.RowText(3).substr(35, 11), "        .5 ");
  // "-2 " ends in column 28, at the end of a zone: the sigma starts the next one, column 29.
  EXPECT_EQ(console.RowText(4).substr(0, 35), "    SLOPE AND ITS SGMA = -2  1E-09 ");
  EXPECT_EQ(console.RowText(5).substr(0, 28), "            CORRLATION =  1 ");
  EXPECT_EQ(console.CursorRow(), 6);
}

}  // namespace
}  // namespace tolvar
