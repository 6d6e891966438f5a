#include "science/match_window.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tolvar {
namespace {

// The window in d is one width everywhere; the window in 2theta is d cot(theta) dtheta, wide at
// large d and narrow at small d, and falls back to the d width where theta cannot be had.
TEST(MatchWindow, WidthInDAtEachD) {
  const double radian = std::numbers::pi / 180;
  const float lamda = 1.5406f;
  const MatchWindow inD(0.025f);
  EXPECT_EQ(inD.At(3.5f), 0.025f);
  EXPECT_EQ(inD.At(0.9f), 0.025f);

  const MatchWindow inTwoTheta(0.025f, 0.1f, lamda);
  struct Case {
    double twoTheta;  // degrees
  };
  for (const Case c : {Case{20}, Case{45}, Case{90}, Case{140}}) {
    const double theta = c.twoTheta * radian / 2;
    const float d = static_cast<float>(lamda / (2 * std::sin(theta)));
    // The same line 0.1 degree further: its d differs by the window (to first order).
    const double moved = lamda / (2 * std::sin(theta + 0.05 * radian));
    EXPECT_NEAR(inTwoTheta.At(d), d - moved, 1e-2 * (d - moved)) << c.twoTheta;
  }
  EXPECT_GT(inTwoTheta.At(4.0f), 10 * inTwoTheta.At(0.85f));
  EXPECT_EQ(inTwoTheta.At(0.5f), 0.025f);  // beyond the wavelength's reach
  EXPECT_EQ(MatchWindow(0.025f, 0.1f, 0).At(2.0f), 0.025f);
}

}  // namespace
}  // namespace tolvar
