#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/session_state.h"
#include "simulate/simulated_pattern.h"
#include "simulate/simulation_table.h"

namespace tolvar {
namespace {

struct TableRow {
  float isf, rir, wt;
};

SimulationTable MakeTable(const std::vector<TableRow>& rows) {
  SimulationTable table;
  table.n = static_cast<int>(rows.size());
  for (int i = 1; i <= table.n; ++i) {
    const TableRow& r = rows[static_cast<std::size_t>(i - 1)];
    table[i].isfPercent = r.isf;
    table[i].rir = r.rir;
    table[i].wtPercent = r.wt;
  }
  return table;
}

// As the table screen shows a percentage.
std::string Shown(float value) { return FormatTemplate(value, "######.##"); }

TEST(SimulationTableTest, WtFromIsfWeighsByTheRirAndTreatsRirZeroAsOne) {
  SimulationTable t = MakeTable({{100, 1, 0}, {100, 2, 0}});
  WtFromIsf(t);
  EXPECT_EQ(Shown(t[1].wtPercent), "    66.67");
  EXPECT_EQ(Shown(t[2].wtPercent), "    33.33");
  EXPECT_FLOAT_EQ(t[2].raw, 50);

  SimulationTable zero = MakeTable({{100, 0, 0}, {50, 1, 0}});
  WtFromIsf(zero);
  EXPECT_EQ(Shown(zero[1].wtPercent), "    66.67");
  EXPECT_EQ(Shown(zero[2].wtPercent), "    33.33");
}

TEST(SimulationTableTest, IsfFromWtMakesTheLargestIsf100) {
  SimulationTable t = MakeTable({{0, 1, 50}, {0, 2, 50}});
  IsfFromWt(t);
  EXPECT_FLOAT_EQ(t[1].isfPercent, 50);
  EXPECT_FLOAT_EQ(t[2].isfPercent, 100);

  SimulationTable zero = MakeTable({{0, 0, 30}, {0, 3, 10}});
  IsfFromWt(zero);
  EXPECT_FLOAT_EQ(zero[1].isfPercent, 100);
  EXPECT_FLOAT_EQ(zero[2].isfPercent, 100);
}

TEST(SimulationTableTest, AllWtZeroLeavesEveryIsfZeroAndNothingToSimulate) {
  SimulationTable t = MakeTable({{100, 1, 0}, {40, 2, 0}});
  EXPECT_TRUE(AnyPositiveIsf(t));
  IsfFromWt(t);
  EXPECT_EQ(t[1].isfPercent, 0);
  EXPECT_EQ(t[2].isfPercent, 0);
  EXPECT_FALSE(AnyPositiveIsf(t));

  // Raw values of 0 from RIRs of 0 and weights of 0 alike; and wt% back from ISF% 0 is 0.
  SimulationTable none = MakeTable({{0, 0, 0}});
  IsfFromWt(none);
  WtFromIsf(none);
  EXPECT_EQ(none[1].isfPercent, 0);
  EXPECT_EQ(none[1].wtPercent, 0);
}

PatternSlot SlotOf(const std::vector<std::pair<float, float>>& lines) {
  PatternSlot slot;
  slot.count = static_cast<float>(lines.size());
  slot.lines.assign(lines.size() + 1, PatternLine{});
  for (std::size_t i = 0; i < lines.size(); ++i)
    slot.lines[i + 1] = {ThetaFromD(1.5418f, lines[i].first), lines[i].first, lines[i].second, 0};
  return slot;
}

TEST(CombineCloseLinesTest, MergesAPairIntoItsWeightedDAndScansAgainFromTheNewLine) {
  PatternSlot slot = SlotOf({{2.000f, 100}, {1.996f, 50}, {1.993f, 20}, {1.5f, 10}});
  const float theta = slot.lines[1].theta;
  CombineCloseLines(slot, 0.005f);
  ASSERT_EQ(slot.count, 3);
  EXPECT_NEAR(slot.lines[1].d, 1.99867f, 0.000005f);
  EXPECT_EQ(slot.lines[1].intensity, 150);
  EXPECT_EQ(slot.lines[1].theta, theta);  // the angle stays that of the first line
  // 1.993 was within 0.005 of 1.996 but is not of the merged line.
  EXPECT_EQ(slot.lines[2].d, 1.993f);
  EXPECT_EQ(slot.lines[3].d, 1.5f);

  PatternSlot closer = SlotOf({{2.000f, 100}, {1.996f, 50}, {1.994f, 30}, {1.5f, 10}});
  CombineCloseLines(closer, 0.005f);
  ASSERT_EQ(closer.count, 2);
  EXPECT_EQ(closer.lines[1].intensity, 180);
  EXPECT_NEAR(closer.lines[1].d, (1.99867f * 150 + 1.994f * 30) / 180, 0.000005f);
  EXPECT_EQ(closer.lines[2].d, 1.5f);
}

TEST(CombineCloseLinesTest, TheLastLineMovedUpIsSortedBackAndShortListsStay) {
  // Merging 3.0 and 2.998 moves the last line (1.0) into the gap; it must go back to the end.
  PatternSlot slot = SlotOf({{3.0f, 10}, {2.998f, 10}, {2.5f, 10}, {2.0f, 10}, {1.0f, 10}});
  CombineCloseLines(slot, 0.005f);
  ASSERT_EQ(slot.count, 4);
  EXPECT_EQ(slot.lines[2].d, 2.5f);
  EXPECT_EQ(slot.lines[3].d, 2.0f);
  EXPECT_EQ(slot.lines[4].d, 1.0f);

  PatternSlot one = SlotOf({{2.0f, 10}});
  CombineCloseLines(one, 0.005f);
  EXPECT_EQ(one.count, 1);
  PatternSlot none = SlotOf({});
  none.count = 3;  // a count beyond the stored lines
  CombineCloseLines(none, 0.005f);
  EXPECT_EQ(none.count, 0);
}

class BuildSimulatedPatternTest : public ::testing::Test {
 protected:
  SessionState st;

  void PutPhase(int k, const std::string& id, const std::vector<std::pair<float, float>>& lines) {
    PatternSlot& slot = st.slots[static_cast<std::size_t>(k)];
    slot = SlotOf(lines);
    slot.id = id;
    slot.Lamda = 1.5418f;
    slot.rir = 3;
    slot.fileName = "TEST.DB";
    for (std::size_t j = 1; j < slot.lines.size(); ++j) slot.lines[j].code = 7;
  }
};

TEST_F(BuildSimulatedPatternTest, ScalesMergesAndNormalisesTheMixtureIntoSlotsOneAndTwo) {
  PutPhase(1, "33-1161*", {{4.257f, 22}, {3.342f, 100}, {2.0f, 0.4f}});
  PutPhase(2, "05-0664 ", {{3.34f, 60}, {2.816f, 57}});
  st.parameters.dErrorWindow = 0.005f;
  st.lastFileError = 62;  // left by a phase that was not found
  SimulationTable t = MakeTable({{1, 1, 0}, {2, 1, 0}});
  t.elements = "SI O ZN O ";
  t.title = "33-1161 / 5-664 / ";
  BuildSimulatedPattern(st, t);

  const PatternSlot& r = st.slots[1];
  EXPECT_EQ(r.id, "Simulate");
  EXPECT_EQ(r.rir, 0);
  EXPECT_EQ(r.elements, "SI O ZN O ");
  EXPECT_EQ(r.title, "33-1161 / 5-664 / ");
  EXPECT_EQ(r.Lamda, 1.5418f);
  // 0.4 x ISF% 1 is under the background 0.5 and is dropped; 3.342 (100) and 3.34 (120) merge.
  ASSERT_EQ(r.count, 3);
  EXPECT_EQ(r.lines[1].d, 4.257f);
  EXPECT_NEAR(r.lines[2].d, (3.342f * 100 + 3.34f * 120) / 220, 0.000005f);
  EXPECT_EQ(r.lines[2].intensity, 100);  // the strongest line, normalised
  EXPECT_FLOAT_EQ(r.lines[1].intensity, 22 * 100.0f / 220);
  EXPECT_FLOAT_EQ(r.lines[3].intensity, 114 * 100.0f / 220);
  EXPECT_EQ(r.lines[3].code, 0);
  EXPECT_FLOAT_EQ(r.scale, 100.0f / 220);
  EXPECT_EQ(st.slots[1].count, 3);
  EXPECT_EQ(st.slots[2].id, "Simulate");
  ASSERT_EQ(st.slots[2].count, 3);
  EXPECT_EQ(st.slots[2].lines[2].intensity, 100);
  EXPECT_EQ(st.slots[2].title, r.title);
}

TEST_F(BuildSimulatedPatternTest, APhaseWithoutLinesAddsNothing) {
  PutPhase(1, "33-1161*", {{3.342f, 100}, {2.0f, 50}});
  PutPhase(2, "", {});
  st.parameters.dErrorWindow = 0.005f;
  SimulationTable t = MakeTable({{100, 1, 0}, {0, 0, 0}});
  BuildSimulatedPattern(st, t);
  ASSERT_EQ(st.slots[1].count, 2);
  EXPECT_EQ(st.slots[1].lines[1].intensity, 100);
  EXPECT_EQ(st.slots[1].lines[2].intensity, 50);
}

}  // namespace
}  // namespace tolvar
