#include "identify/accept_phase.h"

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::SearchTest;
using testing::TestPhase;

// Three sample lines, each 10 stronger than the standard's line at its d; with a fixed window of
// 5 the phase explains all but 10 of each.
class AcceptPhaseTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SetSample({{4.0f, 100}, {3.0f, 80}, {2.0f, 60}});
    st.parameters.iewMode = 1;
    st.parameters.fixedIew = 5;
    AddCandidate(TestPhase{"WEAK", "SI O", {{4.0f, 90, 7}, {3.0f, 70, 5}, {2.0f, 50, 3}}});
    AddCandidate(TestPhase{"OTHER", "SI O", {{4.0f, 100, 7}, {3.0f, 80, 5}, {2.0f, 60, 3}}});
    st.acceptanceReport = [this](Session&) { ++reports; };
  }
  int reports = 0;
};

TEST_F(AcceptPhaseTest, SubtractLeavesTheExcessAsResidualLines) {
  AcceptById("WEAK", AcceptSubtract);
  EXPECT_EQ(reports, 1);
  ASSERT_EQ(st.foundPhases.n, 1);
  const FoundPhase& found = st.foundPhases[1];
  EXPECT_EQ(found.phaseId, "WEAK    ");
  EXPECT_EQ(found.acceptanceKind, AcceptSubtract);
  EXPECT_EQ(found.workingFilePosition, 1);
  EXPECT_FLOAT_EQ(found.scaleK, 1);
  EXPECT_FLOAT_EQ(found.iew, 5);
  ASSERT_EQ(found.lineCount, 3);
  ASSERT_EQ(found.matchedCount, 3);
  const float ds[] = {4.0f, 3.0f, 2.0f};
  const float its[] = {90, 70, 50};
  for (int m = 1; m <= 3; ++m) {
    EXPECT_FLOAT_EQ(found.matchedD[m], ds[m - 1]);
    EXPECT_FLOAT_EQ(found.lines[m].intensity, its[m - 1]);
  }
  const PatternSlot& remaining = st.slots[2];
  ASSERT_EQ(remaining.Count(), 3);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_FLOAT_EQ(remaining.lines[j].d, ds[j - 1]);
    EXPECT_FLOAT_EQ(remaining.lines[j].intensity, 10);
  }
  EXPECT_EQ(st.slots[5].Count(), 0);  // residual, not unassigned
  EXPECT_FLOAT_EQ(st.remainingIntensity, 30.0f / 240);
}

TEST_F(AcceptPhaseTest, DeleteTakesTheMatchedLinesWholeAndTheOthersAreMatchedAgain) {
  AcceptById("WEAK", AcceptDelete);
  EXPECT_EQ(st.slots[2].Count(), 0);
  EXPECT_EQ(st.slots[5].Count(), 0);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 0);
  EXPECT_EQ(st.candidates[static_cast<std::size_t>(IndexOf("OTHER"))].ag, -1000);
}

TEST_F(AcceptPhaseTest, NoEighthPhase) {
  st.foundPhases.n = MaxSelectable;
  AcceptById("WEAK", AcceptDelete);
  EXPECT_EQ(st.foundPhases.n, MaxSelectable);
  EXPECT_EQ(st.slots[2].Count(), 3);
  EXPECT_EQ(reports, 0);
}

// A found phase chosen again and accepted after the question "has been Tested and Accebted"
// stays one found phase: counted twice it would be quantified twice.
TEST_F(AcceptPhaseTest, AFoundPhaseAcceptedAgainIsNotFoundTwice) {
  AcceptById("WEAK", AcceptSubtract);
  const float remaining = st.remainingIntensity;
  AcceptById("WEAK", AcceptSubtract);
  EXPECT_EQ(st.foundPhases.n, 1);
  EXPECT_EQ(reports, 1);
  EXPECT_FLOAT_EQ(st.remainingIntensity, remaining);
  AcceptById("OTHER", AcceptDelete);  // another phase is still taken
  EXPECT_EQ(st.foundPhases.n, 2);
}

}  // namespace
}  // namespace tolvar
