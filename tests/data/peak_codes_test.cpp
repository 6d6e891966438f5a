#include "data/peak_codes.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/session_state.h"

namespace tolvar {
namespace {

struct DI {
  float d;
  float intensity;
};

// Slot 1 holding the lines in the order given, codes all 9 so that every one is visibly rewritten.
void Fill(SessionState& st, const std::vector<DI>& lines) {
  PatternSlot& slot = st.slots[1];
  slot.lines.assign(lines.size() + 5, PatternLine{});
  for (std::size_t j = 0; j < lines.size(); ++j)
    slot.lines[j + 1] = {static_cast<float>(j + 1), lines[j].d, lines[j].intensity, 9};
  slot.count = static_cast<float>(lines.size());
}

struct Coded {
  float d;
  float intensity;
  float code;
  float theta;  // the line's original position + 1, to follow it through the sorts
};

std::vector<Coded> Lines(const SessionState& st) {
  std::vector<Coded> out;
  const PatternSlot& slot = st.slots[1];
  for (int j = 1; j <= slot.Count(); ++j)
    out.push_back({slot.lines[j].d, slot.lines[j].intensity, slot.lines[j].code, slot.lines[j].theta});
  return out;
}

TEST(AssignPeakCodes, AmongEqualIntensitiesTheLargerDRanksFirst) {
  SessionState st;
  Fill(st, {{4.0f, 100}, {3.0f, 60}, {2.0f, 60}, {1.5f, 60}, {1.0f, 10}});
  AssignPeakCodes(st, 1);
  std::vector<Coded> lines = Lines(st);
  const float codes[] = {7, 5, 3, 0, 0};
  for (int j = 0; j < 5; ++j) {
    EXPECT_EQ(lines[j].code, codes[j]) << j;
    EXPECT_EQ(lines[j].theta, j + 1) << j;  // the lines end in decreasing d, moved whole
  }
  EXPECT_EQ(st.slots[1].maxIntensity, 100);
  EXPECT_EQ(st.highPeakD, (std::array<float, 3>{4.0f, 3.0f, 2.0f}));
  EXPECT_EQ(st.highPeakIntensity, (std::array<float, 3>{100, 60, 60}));
}

TEST(AssignPeakCodes, EqualDsEndInTheReverseOfTheirRanking) {
  SessionState st;
  // Read order X (2.0, 30), Y (2.0, 70) after Z (3.0, 100): pass 1 puts Y before X, the
  // intensity pass ranks Y second, and the last pass moves X in front of Y again.
  Fill(st, {{1.0f, 5}, {3.0f, 100}, {2.0f, 30}, {2.0f, 70}});
  AssignPeakCodes(st, 1);
  std::vector<Coded> lines = Lines(st);
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[0].theta, 2);
  EXPECT_EQ(lines[0].code, 7);
  EXPECT_EQ(lines[1].theta, 3);  // X
  EXPECT_EQ(lines[1].code, 3);
  EXPECT_EQ(lines[2].theta, 4);  // Y
  EXPECT_EQ(lines[2].code, 5);
  EXPECT_EQ(lines[3].theta, 1);
  EXPECT_EQ(lines[3].code, 0);
  EXPECT_EQ(st.highPeakD, (std::array<float, 3>{3.0f, 2.0f, 2.0f}));
  EXPECT_EQ(st.highPeakIntensity, (std::array<float, 3>{100, 70, 30}));
}

TEST(AssignPeakCodes, ShortPatternsLeaveTheMissingPeaksZero) {
  SessionState st;
  st.highPeakD = {9, 9, 9};
  Fill(st, {{2.0f, 40}, {3.0f, 80}});
  AssignPeakCodes(st, 1);
  std::vector<Coded> lines = Lines(st);
  EXPECT_EQ(lines[0].d, 3.0f);
  EXPECT_EQ(lines[0].code, 7);
  EXPECT_EQ(lines[1].code, 5);
  EXPECT_EQ(st.highPeakD, (std::array<float, 3>{3.0f, 2.0f, 0}));

  Fill(st, {});
  st.slots[1].maxIntensity = 50;
  AssignPeakCodes(st, 1);
  EXPECT_EQ(st.slots[1].maxIntensity, 0);
  EXPECT_EQ(st.highPeakIntensity, (std::array<float, 3>{0, 0, 0}));

  // A count beyond the lines the slot holds sorts only the lines there are.
  st.slots[1].lines.assign(3, PatternLine{0, 1, 10, 0});
  st.slots[1].count = 500;
  AssignPeakCodes(st, 1);
  EXPECT_EQ(st.slots[1].lines[1].code + st.slots[1].lines[2].code, 12);
}

}  // namespace
}  // namespace tolvar
