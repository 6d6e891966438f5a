/*
 * Runs the automatic identification on a small sample that two candidates explain completely, and
 * checks which phases it accepts, in what order and when it stops. Each test changes one condition
 * in the shared state before the run: the agreement, the end of the database, the line limit or
 * the list of found phases. The results are then read from the found phases, from the lines left
 * in slot 2 and from the console.
 */
#include "identify/auto_identify.h"

#include <gtest/gtest.h>

#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::SearchTest;
using testing::TestPhase;

// Six sample lines, explained exactly by two standards of three lines each.
class AutoIdentifyTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    SetSample({{5.0f, 100}, {4.5f, 90}, {4.0f, 80}, {3.5f, 70}, {3.0f, 60}, {2.5f, 50}});
    AddCandidate(TestPhase{"A", "SI O", {{5.0f, 100, 7}, {4.5f, 90, 5}, {4.0f, 80, 3}}});
    AddCandidate(TestPhase{"B", "SI O", {{3.5f, 70, 7}, {3.0f, 60, 5}, {2.5f, 50, 3}}});
    // The list of accepted phases starts at the cursor, which is why the first test looks for it
    // in rows 10 and 11.
    console.Locate(10, 1);
  }

  Candidate& Row(const std::string& id) { return st.candidates[static_cast<std::size_t>(IndexOf(id))]; }

  std::vector<std::string> FoundIds() const {
    std::vector<std::string> ids;
    for (int k = 1; k <= st.foundPhases.n; ++k) {
      std::string id = st.foundPhases[k].phaseId;
      // Ids may be padded with blanks. For an id of blanks only, find_last_not_of gives npos, npos
      // + 1 wraps to 0 and the whole text is erased.
      ids.push_back(id.erase(id.find_last_not_of(' ') + 1));
    }
    return ids;
  }
};

using Ids = std::vector<std::string>;

TEST_F(AutoIdentifyTest, BeforeTheEndOfTheDataBaseAnyAgreementWillDo) {
  Row("A").ag = Row("B").ag = 0.5f;  // below minAgFom
  st.dbExhausted = false;
  AutoIdentify(session);
  EXPECT_EQ(FoundIds(), (Ids{"A", "B"}));
  EXPECT_EQ(st.slots[2].Count(), 0);
  EXPECT_EQ(st.foundPhases[1].acceptanceKind, AcceptSubtract);
  // Each accepted phase is listed: its number in 15 on 1, PhaseID and name in 15 on 10.
  EXPECT_EQ(Text(10, 1, 30), " 1     A           A TITLE    ");
  EXPECT_EQ(console.At(10, 2).bg, 1);
  EXPECT_EQ(console.At(10, 4).bg, 10);
  EXPECT_EQ(Text(11, 1, 8), " 2     B");
}

TEST_F(AutoIdentifyTest, AfterTheEndTheThresholdApplies) {
  Row("A").ag = Row("B").ag = 0.5f;
  st.dbExhausted = true;
  AutoIdentify(session);
  EXPECT_EQ(st.foundPhases.n, 0);
}

TEST_F(AutoIdentifyTest, TheThresholdFallsWithTheRemainingIntensity) {
  struct Case {
    bool exhausted;
    float remaining;
    float weightSum;
    float threshold;
  };
  // Until the database is exhausted the threshold is 0. After that it is minAgFom / (2 -
  // remaining), so 0.5 remaining gives 2 / 1.5 = 1.333. In the last case the floor is higher,
  // 0.342 * 4.975 = 1.701, and wins.
  const Case cases[] = {
      {false, 1, 3, 0},          {false, 0.2f, 3, 0},
      {true, 1, 3, 2},           {true, 0.5f, 3, 2 / 1.5f},
      {true, 0.1f, 3, 2 / 1.9f}, {true, 0.5f, 4.975f, 0.342f * 4.975f},  // never below 0.342 x weightSum
  };
  for (const Case& c : cases) {
    st.dbExhausted = c.exhausted;
    st.remainingIntensity = c.remaining;
    st.parameters.minAgFom = 2;
    st.parameters.weightSum = c.weightSum;
    EXPECT_NEAR(AutoIdentifyThreshold(st), c.threshold, 1e-5) << c.exhausted << " " << c.remaining;
  }
}

TEST_F(AutoIdentifyTest, StopsWhenTooFewLinesRemain) {
  // Six lines are not more than 6, so the first run accepts nothing and the second still starts
  // from the full sample.
  st.parameters.minRemainingLinesStop = 6;
  AutoIdentify(session);
  EXPECT_EQ(st.foundPhases.n, 0);
  // After A only B's three lines remain, which is not more than 5: B is left although it fits.
  st.parameters.minRemainingLinesStop = 5;
  AutoIdentify(session);
  EXPECT_EQ(FoundIds(), (Ids{"A"}));
}

TEST_F(AutoIdentifyTest, ACandidateThatFailsIsPassedOver) {
  Row("A").s3hp = 0;
  AutoIdentify(session);
  EXPECT_EQ(FoundIds(), (Ids{"B", "A"}));  // matched again after B, A fits
}

TEST_F(AutoIdentifyTest, FoundPhasesAreNotAcceptedAgain) {
  st.foundPhases[1].phaseId = "A";
  st.foundPhases.n = 1;
  AutoIdentify(session);
  EXPECT_EQ(FoundIds(), (Ids{"A", "B"}));
  EXPECT_EQ(st.slots[2].Count(), 3);  // A's lines are still there
}

TEST_F(AutoIdentifyTest, SevenFoundPhasesAreTheMost) {
  // None of these ids belongs to a candidate, so only the full list can stop A and B from being
  // accepted.
  for (int k = 1; k <= MaxSelectable; ++k) st.foundPhases[k].phaseId = "F" + std::to_string(k);
  st.foundPhases.n = MaxSelectable;
  AutoIdentify(session);
  EXPECT_EQ(st.foundPhases.n, MaxSelectable);
  EXPECT_EQ(st.slots[2].Count(), 6);
}

}  // namespace
}  // namespace tolvar
