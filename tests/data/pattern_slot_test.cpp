#include "data/pattern_slot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "data/session_state.h"

namespace tolvar {
namespace {

TEST(PatternSlot, CopySlotLeavesStatusLargestIntensityAndCodes) {
  SessionState st;
  PatternSlot& from = st.slots[2];
  from = {"E6-1-15", "SI ZN", "Exercise", "E6.DI", "O", 2, 2, 1.5406f, 3.6f, 0.5f, 200, {}};
  from.lines = {{}, {0.1f, 4.26f, 20, 7}, {0.2f, 3.423f, 7, 5}};
  PatternSlot& to = st.slots[7];
  to.status = "N";
  to.maxIntensity = 9;
  to.lines.assign(4, PatternLine{0, 0, 0, 3});
  CopySlot(st, 2, 7);
  EXPECT_EQ(to.id, "E6-1-15");
  EXPECT_EQ(to.elements, "SI ZN");
  EXPECT_EQ(to.title, "Exercise");
  EXPECT_EQ(to.fileName, "E6.DI");
  EXPECT_EQ(to.kind, 2);
  EXPECT_EQ(to.count, 2);
  EXPECT_EQ(to.Lamda, 1.5406f);
  EXPECT_EQ(to.rir, 3.6f);
  EXPECT_EQ(to.scale, 0.5f);
  EXPECT_EQ(to.status, "N");
  EXPECT_EQ(to.maxIntensity, 9);
  EXPECT_EQ(to.lines[2].theta, 0.2f);
  EXPECT_EQ(to.lines[2].d, 3.423f);
  EXPECT_EQ(to.lines[2].intensity, 7);
  EXPECT_EQ(to.lines[1].code, 3);
  EXPECT_EQ(to.lines[3].code, 3);
}

TEST(PatternSlot, CopySlotGrowsAnEmptyTarget) {
  SessionState st;
  st.slots[1].count = 1;
  st.slots[1].lines = {{}, {0.3f, 2.0f, 50, 0}};
  CopySlot(st, 1, 0);
  ASSERT_EQ(st.slots[0].lines.size(), 2u);
  EXPECT_EQ(st.slots[0].lines[1].d, 2.0f);
  st.slots[3].count = 50;  // more than it holds (a damaged file): only the held lines are copied
  CopySlot(st, 3, 4);
  EXPECT_EQ(st.slots[4].count, 50);
}

// A slot or line number outside the store is a programmer error: it stops a debug or sanitizer
// build (CopySlot and ClearSlot still leave the slots alone in a release build).
TEST(PatternSlotDeathTest, BadSlotNumbersStopADebugBuild) {
#ifdef NDEBUG
  GTEST_SKIP() << "assertions are compiled out";
#endif
  SessionState st;
  EXPECT_DEATH(CopySlot(st, 1, 9), "IsSlot");
  EXPECT_DEATH(CopySlot(st, -1, 0), "IsSlot");
  EXPECT_DEATH(ClearSlot(st, 9), "IsSlot");
  EXPECT_DEATH(st.Slot(9), "SlotCount");
  PatternSlot& slot = st.Slot(1);
  slot.lines.assign(3, PatternLine{});
  EXPECT_DEATH(slot.Line(3), "lines.size");
}

TEST(PatternSlot, ClearSlotEmptiesTheNamesAndLines) {
  SessionState st;
  st.slots[5] = {"ID", "SI", "T", "F.DI", "O", 2, 3, 1.5406f, 1, 1, 100, {}};
  ClearSlot(st, 5);
  const PatternSlot& p = st.slots[5];
  EXPECT_EQ(p.count, 0);
  EXPECT_TRUE(p.id.empty() && p.elements.empty() && p.title.empty() && p.fileName.empty());
  EXPECT_EQ(p.Lamda, 1.5406f);  // the rest stays
}

TEST(PatternSlot, CountOfALyingSlotIsABound) {
  PatternSlot p;
  for (float count : {-3.0f, std::nanf("")}) {
    p.count = count;
    EXPECT_EQ(p.Count(), 0);
  }
  p.count = 1e30f;
  EXPECT_EQ(p.Count(), 2147483647);
}

}  // namespace
}  // namespace tolvar
