#include "identify/rebuild_remaining.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <utility>

#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::SearchTest;
using testing::TestPhase;

// A sample of three phases at shares 1, 1/2 and 1/4 (K 1, 2 and 4), all three accepted: the first
// two with "Delete", the third with "Subtract".
class RebuildRemainingTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SetSample({{5.0f, 100},
               {4.6f, 60},
               {4.2f, 40},
               {3.8f, 40},
               {3.4f, 25},
               {3.1f, 15},
               {2.8f, 22.5f},
               {2.5f, 17.5f},
               {2.2f, 10}});
    AddCandidate(TestPhase{"P1", "SI O", {{5.0f, 100, 7}, {4.6f, 60, 5}, {4.2f, 40, 3}}});
    AddCandidate(TestPhase{"P2", "SI O", {{3.8f, 80, 7}, {3.4f, 50, 5}, {3.1f, 30, 3}}});
    AddCandidate(TestPhase{"P3", "SI O", {{2.8f, 90, 7}, {2.5f, 70, 5}, {2.2f, 40, 3}}});
    AcceptById("P1", AcceptDelete);
    AcceptById("P2", AcceptDelete);
    AcceptById("P3", AcceptSubtract);
    ASSERT_EQ(st.foundPhases.n, 3);
    ASSERT_EQ(st.slots[2].Count(), 0);
    EXPECT_FLOAT_EQ(st.foundPhases[2].scaleK, 2);
    EXPECT_FLOAT_EQ(st.foundPhases[3].scaleK, 4);
  }

  std::vector<std::pair<float, float>> Remaining() const {
    std::vector<std::pair<float, float>> lines;
    for (int j = 1; j <= st.slots[2].Count(); ++j)
      lines.push_back({st.slots[2].lines[j].d, st.slots[2].lines[j].intensity});
    std::sort(lines.begin(), lines.end());
    return lines;
  }
};

TEST_F(RebuildRemainingTest, RestoringTheSecondRebuildsTheOthersWithTheirOwnScaleAndWindow) {
  // The third phase's scale factor and window were typed on the match graph.
  st.foundPhases[3].scaleK = 8;
  st.foundPhases[3].iew = 1.5f;
  RebuildRemaining(session, 2);
  ASSERT_EQ(st.foundPhases.n, 2);
  EXPECT_EQ(st.foundPhases[1].phaseId, "P1      ");
  EXPECT_FLOAT_EQ(st.foundPhases[1].scaleK, 1);
  EXPECT_EQ(st.foundPhases[1].acceptanceKind, AcceptDelete);
  const FoundPhase& third = st.foundPhases[2];
  EXPECT_EQ(third.phaseId, "P3      ");
  EXPECT_EQ(third.acceptanceKind, AcceptSubtract);
  EXPECT_FLOAT_EQ(third.scaleK, 8);
  EXPECT_FLOAT_EQ(third.iew, 1.5f);
  EXPECT_FLOAT_EQ(st.parameters.fixedIew, 12);
  ASSERT_EQ(third.matchedCount, 3);
  EXPECT_FLOAT_EQ(third.matchedD[1], 2.8f);
  // P2's lines are back; at K 8 and window 12 P3 leaves (22.5 x 8 - 90) / 8 = 11.25 and so on.
  const std::vector<std::pair<float, float>> expected = {{2.2f, 5},  {2.5f, 8.75f}, {2.8f, 11.25f},
                                                         {3.1f, 15}, {3.4f, 25},    {3.8f, 40}};
  EXPECT_EQ(Remaining(), expected);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 105.0f / 330);
  EXPECT_EQ(st.foundPhases[3].phaseId, "");  // the row that moved down is emptied
}

TEST_F(RebuildRemainingTest, RestoringEveryPhaseGivesTheWholeSampleBack) {
  RebuildRemaining(session, 3);
  RebuildRemaining(session, 1);
  RebuildRemaining(session, 1);
  EXPECT_EQ(st.foundPhases.n, 0);
  EXPECT_EQ(st.slots[2].Count(), 9);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 1);
  EXPECT_EQ(st.candidates[1].mat, 3);  // matched again against the whole sample
  RebuildRemaining(session, 1);        // nothing left to restore
  EXPECT_EQ(st.foundPhases.n, 0);
}

}  // namespace
}  // namespace tolvar
