#include "data/line_position.h"
#include "data/session_state.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace tolvar {
namespace {

constexpr float Lamda = 1.5406f;

TEST(LinePosition, ConstantsAreTheFloatsNearestTheirValues) {
  EXPECT_EQ(DegToRad, static_cast<float>(std::numbers::pi / 180));
  EXPECT_EQ(RadToDeg, static_cast<float>(180 / std::numbers::pi));
  EXPECT_EQ(Pi, static_cast<float>(std::numbers::pi));
  // The arc cosine uses 1.5708 as typed, not a right angle.
  EXPECT_EQ(HalfPiApprox, 1.57079995f);
  EXPECT_NE(HalfPiApprox, static_cast<float>(std::numbers::pi / 2));
  EXPECT_FLOAT_EQ(ArcSinCos(0, 1).b, static_cast<float>(1.5708f - std::numbers::pi / 2));
  EXPECT_EQ(ArcSinCos(0, 0).b, HalfPiApprox);
}

TEST(LinePosition, ConversionsOfTheKnownLines) {
  // d 3.342 typed as a d-spacing.
  EXPECT_NEAR(SineFromD(Lamda, 3.342f), 0.230491, 5e-7);
  TypedPosition byD = ThetaFromTyped(4, 3.342f, Lamda);
  EXPECT_TRUE(byD.ok);
  EXPECT_EQ(byD.d, 3.342f);  // kept as typed
  EXPECT_NEAR(byD.theta, 0.232582, 5e-7);
  EXPECT_NEAR(byD.theta * RadToDeg * 2, 26.652, 5e-4);
  EXPECT_EQ(byD.theta, ThetaFromD(Lamda, 3.342f));

  TypedPosition byTwoTheta = ThetaFromTyped(2, 26.652f, Lamda);
  EXPECT_TRUE(byTwoTheta.ok);
  EXPECT_NEAR(byTwoTheta.theta, 0.232583, 5e-7);
  EXPECT_NEAR(byTwoTheta.d, 3.3420, 5e-5);
  EXPECT_EQ(byTwoTheta.d, DFromTheta(Lamda, byTwoTheta.theta));

  TypedPosition bySine = ThetaFromTyped(3, 0.25f, Lamda);
  EXPECT_TRUE(bySine.ok);
  EXPECT_NEAR(bySine.theta, 0.523599, 5e-7);
  EXPECT_NEAR(bySine.theta * RadToDeg, 30, 5e-5);
  EXPECT_NEAR(bySine.d, 1.5406, 5e-5);

  TypedPosition byTheta = ThetaFromTyped(1, 13.326f, Lamda);
  EXPECT_EQ(byTheta.theta, static_cast<float>(13.326f * DegToRad));
  EXPECT_NEAR(byTheta.d, 3.3420, 5e-5);
}

TEST(LinePosition, UnitCodesOutsideTwoToFourAreTheta) {
  for (int unit : {0, 1, 5, 7, 9, -3}) {
    TypedPosition p = ThetaFromTyped(unit, 13.326f, Lamda);
    TypedPosition theta = ThetaFromTyped(1, 13.326f, Lamda);
    EXPECT_EQ(p.theta, theta.theta) << unit;
    EXPECT_EQ(p.d, theta.d) << unit;
    EXPECT_EQ(PositionUnitTexts(unit).menu, "    1- Theta.") << unit;
  }
  EXPECT_EQ(PositionUnitTexts(2).header, "No.    2*Theta       Intensity");
  EXPECT_EQ(PositionUnitTexts(3).menu, "    3- Sin Sequare(Theta).");
  EXPECT_EQ(PositionUnitTexts(3).header, "No.  Sin Seq.(Theta)  Intensity");
  EXPECT_EQ(PositionUnitTexts(4).menu, "    4- d-spacing.");
  EXPECT_EQ(PositionUnitTexts(4).header, "No.    d-spacing     Intensity");
}

TEST(LinePosition, PositionsThatCannotDiffractAreRefused) {
  struct Case {
    int unit;
    float value;
    float lamda;
    bool ok;
  };
  const float nan = std::nanf("");
  const Case cases[] = {
      {1, 0, Lamda, false},     {1, -5, Lamda, false},    {1, 90, Lamda, true},
      {1, 90.01f, Lamda, false}, {1, nan, Lamda, false},  {2, 0, Lamda, false},
      {2, 180, Lamda, true},    {2, 181, Lamda, false},   {3, 0, Lamda, false},
      {3, -0.1f, Lamda, false}, {3, 1, Lamda, true},      {3, 1.01f, Lamda, false},
      {4, 0, Lamda, false},     {4, -3, Lamda, false},    {4, 0.7f, Lamda, false},
      {4, 0.7703f, Lamda, true}, {4, 1e-30f, Lamda, false}, {1, 1e-38f, Lamda, false},
      {1, 10, 0, false},        {4, 3, 0, false},         {4, 3, -1.5f, false},
  };
  for (const Case& c : cases) {
    TypedPosition p = ThetaFromTyped(c.unit, c.value, c.lamda);
    EXPECT_EQ(p.ok, c.ok) << "unit " << c.unit << " value " << c.value << " lamda " << c.lamda;
    if (p.ok) {
      EXPECT_TRUE(std::isfinite(p.d) && p.d > 0 && p.theta > 0);
    }
  }
}

TEST(LinePosition, StandardLinesKeepTheSineWhenItIsNoSine) {
  EXPECT_EQ(ThetaOrSineFromD(Lamda, 2), ThetaFromD(Lamda, 2));
  EXPECT_EQ(ThetaOrSineFromD(Lamda, 0.7f), SineFromD(Lamda, 0.7f));
  EXPECT_TRUE(std::isnan(ThetaFromD(Lamda, 0.7f)));
}

class RecomputeThetaTest : public ::testing::Test {
 protected:
  SessionState st;
  void Fill(int slot, float lamda, std::initializer_list<float> ds) {
    PatternSlot& p = st.slots[slot];
    p.Lamda = lamda;
    p.lines.assign(10, PatternLine{});
    int i = 0;
    for (float d : ds) {
      ++i;
      p.lines[i] = {0.5f, d, 10.0f * i, 7.0f * i};
    }
    p.count = static_cast<float>(i);
  }
};

TEST_F(RecomputeThetaTest, LinesBelowHalfTheWavelengthAreDropped) {
  Fill(2, 1.5418f, {2.0f, 1.0f, 0.7f});
  RecomputeTheta(st, 2, 2, Lamda);
  const PatternSlot& p = st.slots[2];
  EXPECT_EQ(p.Lamda, Lamda);
  EXPECT_NEAR(SineFromD(Lamda, 0.7f), 1.1004, 5e-5);
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(p.lines[1].theta, ThetaFromD(Lamda, 2.0f));
  EXPECT_EQ(p.lines[2].theta, ThetaFromD(Lamda, 1.0f));
  EXPECT_EQ(p.lines[2].intensity, 20);
}

TEST_F(RecomputeThetaTest, ZeroKeepsEachSlotsWavelengthAndOnlyTheRangeChanges) {
  Fill(1, 1.5418f, {2.0f});
  Fill(2, 0.7093f, {2.0f});
  Fill(3, Lamda, {2.0f});
  RecomputeTheta(st, 1, 2, 0);
  EXPECT_EQ(st.slots[1].Lamda, 1.5418f);
  EXPECT_EQ(st.slots[1].lines[1].theta, ThetaFromD(1.5418f, 2.0f));
  EXPECT_EQ(st.slots[2].lines[1].theta, ThetaFromD(0.7093f, 2.0f));
  EXPECT_EQ(st.slots[3].lines[1].theta, 0.5f);
}

TEST_F(RecomputeThetaTest, LinesInIncreasingOrderLoseTheRightLine) {
  // The edit screen sorts by increasing d in the d-spacing unit: the short line goes, not the last.
  Fill(1, 1.5418f, {0.7f, 1.0f, 2.0f});
  RecomputeTheta(st, 1, 1, Lamda);
  const PatternSlot& p = st.slots[1];
  ASSERT_EQ(p.count, 2);
  EXPECT_EQ(p.lines[1].d, 1.0f);
  EXPECT_EQ(p.lines[1].code, 14);  // lines move whole
  EXPECT_EQ(p.lines[2].d, 2.0f);
  EXPECT_EQ(p.lines[2].theta, ThetaFromD(Lamda, 2.0f));
}

TEST_F(RecomputeThetaTest, DegenerateSlotsDoNoHarm) {
  Fill(4, 0, {0.0f, 2.0f});  // d 0 at wavelength 0: no sine at all
  RecomputeTheta(st, 4, 4, 0);
  EXPECT_EQ(st.slots[4].count, 1);
  EXPECT_EQ(st.slots[4].lines[1].theta, 0);
  st.slots[5].count = 12;  // no lines held
  RecomputeTheta(st, -3, 99, Lamda);
  EXPECT_EQ(st.slots[5].count, 12);
  EXPECT_EQ(st.slots[8].Lamda, Lamda);
}

}  // namespace
}  // namespace tolvar
