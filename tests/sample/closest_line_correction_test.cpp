#include "sample/closest_line_correction.h"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "data/line_position.h"
#include "data/session_state.h"

namespace tolvar {
namespace {

// Lines at the given theta (degrees), each with d = 1.
void SetThetas(SessionState& st, int slot, const std::vector<float>& degrees) {
  PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
  s.lines.assign(degrees.size() + 1, PatternLine{});
  for (std::size_t i = 0; i < degrees.size(); ++i) {
    s.lines[i + 1].theta = degrees[i] * DegToRad;
    s.lines[i + 1].d = 1;
  }
  s.count = static_cast<float>(degrees.size());
}

// Three matched lines at theta 10, 15 and 20 degrees whose deviations tell the pairs apart:
// pair k shifts d by k / 1000 and 2-theta by k / 10000 radians.
class ClosestLine : public ::testing::Test {
 protected:
  void SetUp() override {
    SetThetas(st, 4, {10, 15, 20});
    st.dDelta = {0, 0.001f, 0.002f, 0.003f};
    st.tthDelta = {0, 1e-4f, 2e-4f, 3e-4f};
  }

  // The pair each line of a slot took, read from its d shift.
  std::vector<int> PairsUsed(int slot) const {
    std::vector<int> pairs;
    const PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
    for (int i = 1; i <= s.Count(); ++i) pairs.push_back(static_cast<int>(std::lround((s.lines[i].d - 1) * 1000)));
    return pairs;
  }

  SessionState st;
};

TEST_F(ClosestLine, BoundariesLieHalfwayBetweenTheMatchedLines) {
  std::vector<float> b = ClosestLineBoundaries(st);
  ASSERT_EQ(b.size(), 2u);
  EXPECT_NEAR(b[0], 12.5, 1e-5);
  EXPECT_NEAR(b[1], 17.5, 1e-5);
}

TEST_F(ClosestLine, EachLineTakesThePairOfItsRegion) {
  SetThetas(st, 2, {11, 13, 14, 19, 25});
  SetThetas(st, 3, {13, 14});
  ClosestLineCorrection(st);
  EXPECT_TRUE(st.correctionMark);
  EXPECT_EQ(PairsUsed(2), (std::vector<int>{1, 2, 2, 3, 3}));
  // Each slot starts again at the first pair.
  EXPECT_EQ(PairsUsed(3), (std::vector<int>{2, 2}));
  // The angle moves by half the 2-theta deviation; d is not recomputed from it.
  EXPECT_FLOAT_EQ(st.slots[2].lines[4].theta, (2 * (19 * DegToRad) + 3e-4f) / 2);
}

TEST_F(ClosestLine, ALineStepsOnAtMostOnePairAndNeverBeyondTheLast) {
  SetThetas(st, 2, {25, 30, 40});
  ClosestLineCorrection(st);
  EXPECT_EQ(PairsUsed(2), (std::vector<int>{2, 3, 3}));
}

TEST_F(ClosestLine, OnePairShiftsEveryLineAlike) {
  SetThetas(st, 4, {10});
  SetThetas(st, 2, {5, 50});
  ClosestLineCorrection(st);
  EXPECT_EQ(PairsUsed(2), (std::vector<int>{1, 1}));
  EXPECT_TRUE(ClosestLineBoundaries(st).empty());
}

TEST_F(ClosestLine, WithoutDeviationsNothingMoves) {
  st.dDelta.clear();
  st.tthDelta.clear();
  SetThetas(st, 2, {11});
  ClosestLineCorrection(st);
  EXPECT_EQ(st.slots[2].lines[1].d, 1);
  EXPECT_TRUE(st.correctionMark);
}

}  // namespace
}  // namespace tolvar
