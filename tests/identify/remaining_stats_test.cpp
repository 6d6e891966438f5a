#include "data/session_state.h"
#include "identify/remaining_stats.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

struct Line {
  float d, intensity;
};

void Fill(PatternSlot& slot, std::initializer_list<Line> lines) {
  slot.lines.assign(lines.size() + 1, PatternLine{});
  int i = 0;
  for (Line line : lines) slot.lines[++i] = PatternLine{0.1f * i, line.d, line.intensity, 0};
  slot.count = static_cast<float>(i);
}

// A measured pattern of four lines; the remaining lines start as all of them.
class RemainingStatsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FoundPhase& measured = st.foundPhases[FoundPhaseList::MeasuredRow];
    measured.lines.assign(5, PatternLine{});
    const Line lines[] = {{4.0f, 100}, {3.0f, 50}, {2.0f, 30}, {1.5f, 20}};
    for (int j = 1; j <= 4; ++j) measured.lines[j] = PatternLine{0.1f * j, lines[j - 1].d, lines[j - 1].intensity, 0};
    measured.lineCount = 4;
    Fill(st.slots[2], {{4.0f, 100}, {3.0f, 50}, {2.0f, 30}, {1.5f, 20}});
  }
  // Found phase k with scale K, matching the given sample d values with standard intensities.
  void Found(float k, std::initializer_list<Line> pairs) {
    FoundPhase& phase = st.foundPhases[++st.foundPhases.n];
    phase.scaleK = k;
    phase.lines.assign(pairs.size() + 1, PatternLine{});
    phase.matchedD.assign(pairs.size() + 1, 0);
    int m = 0;
    for (Line pair : pairs) {
      ++m;
      phase.lines[m].intensity = pair.intensity;
      phase.matchedD[m] = pair.d;
    }
    phase.matchedCount = static_cast<float>(m);
  }
  SessionState st;
};

TEST_F(RemainingStatsTest, WithNoFoundPhaseEveryLineIsUnassigned) {
  RemainingStats(st);
  EXPECT_EQ(st.slots[5].Count(), 4);
  EXPECT_EQ(st.slots[6].Count(), 0);
  EXPECT_FLOAT_EQ(st.rAll, 1);
  EXPECT_FLOAT_EQ(st.rAssigned, 1);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 1);
}

TEST_F(RemainingStatsTest, ALineMatchedByTwoPhasesGetsBothContributions) {
  Found(2, {{4.0f, 100}, {3.0f, 40}});   // gives 50 and 20
  Found(0.5f, {{3.0f, 10}});             // gives 20 more at d 3.0
  // The first phase was accepted with "Delete": its lines left the remaining lines.
  Fill(st.slots[2], {{2.0f, 30}, {1.5f, 20}});
  RemainingStats(st);
  const FoundPhase& simulated = st.foundPhases[FoundPhaseList::SimulatedRow];
  EXPECT_FLOAT_EQ(simulated.lines[1].intensity, 50);
  EXPECT_FLOAT_EQ(simulated.lines[2].intensity, 40);
  EXPECT_FLOAT_EQ(simulated.lines[3].intensity, 0);
  EXPECT_EQ(st.slots[5].Count(), 2);  // d 2.0 and 1.5
  EXPECT_EQ(st.slots[6].Count(), 0);  // the deleted lines are neither unassigned nor residual
  // R(all) = (50 + 10 + 30 + 20) / 200; R over the assigned lines = (50 + 10) / 150.
  EXPECT_FLOAT_EQ(st.rAll, 110.0f / 200);
  EXPECT_FLOAT_EQ(st.rAssigned, 60.0f / 150);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 50.0f / 200);
}

TEST_F(RemainingStatsTest, ASubtractedLineWithExcessIntensityIsResidual) {
  Found(1, {{4.0f, 60}});
  // "Subtract" left 40 of the strongest line among the remaining lines.
  Fill(st.slots[2], {{3.0f, 50}, {2.0f, 30}, {1.5f, 20}, {4.0f + 0.000005f, 40}});
  RemainingStats(st);
  EXPECT_EQ(st.slots[5].Count(), 3);
  ASSERT_EQ(st.slots[6].Count(), 1);
  EXPECT_FLOAT_EQ(st.slots[6].lines[1].intensity, 40);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 140.0f / 200);
}

TEST_F(RemainingStatsTest, UnassignedLinesReturnToTheRemainingLines) {
  Found(1, {{4.0f, 100}});
  Fill(st.slots[2], {{3.0f, 50}});  // two unassigned lines went missing
  RemainingStats(st);
  EXPECT_EQ(st.slots[2].Count(), 3);
  EXPECT_FLOAT_EQ(st.slots[2].lines[2].d, 2.0f);
  EXPECT_FLOAT_EQ(st.slots[2].lines[3].d, 1.5f);
}

TEST_F(RemainingStatsTest, TheReportLeavesTheRemainingIntensity) {
  Found(1, {{4.0f, 100}});
  Fill(st.slots[2], {{3.0f, 50}});
  st.remainingIntensity = 0.75f;
  RemainingStatsForReport(st);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 0.75f);
  EXPECT_FLOAT_EQ(st.rAssigned, 0);
}

}  // namespace
}  // namespace tolvar
