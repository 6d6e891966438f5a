/*
 * Runs NormaliseSlots on slots filled by hand and reads the intensities back: the strongest line
 * of a slot goes to 100 and the others keep their ratio to it. Both helpers rely on a slot's lines
 * counting from 1, so element 0 is a placeholder and the vector is one longer than the count.
 */
#include "sample/normalise_slots.h"

#include <gtest/gtest.h>

#include <vector>

#include "data/session_state.h"

namespace tolvar {
namespace {

void Fill(SessionState& st, int slot, const std::vector<float>& intensities) {
  PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
  s.lines.assign(intensities.size() + 1, PatternLine{});
  for (std::size_t i = 0; i < intensities.size(); ++i) s.lines[i + 1].intensity = intensities[i];
  s.count = static_cast<float>(intensities.size());
}

std::vector<float> Intensities(const SessionState& st, int slot) {
  std::vector<float> out;
  const PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
  for (int i = 1; i <= s.Count(); ++i) out.push_back(s.lines[static_cast<std::size_t>(i)].intensity);
  return out;
}

TEST(NormaliseSlots, StrongestLineBecomesHundredAndTwiceChangesNothing) {
  SessionState st;
  Fill(st, 2, {50, 200, 20});
  NormaliseSlots(st, 2, 2);
  EXPECT_EQ(Intensities(st, 2), (std::vector<float>{25, 100, 10}));
  // The factor is 100 / 200, and maxIntensity keeps the peak from before scaling.
  EXPECT_EQ(st.slots[2].scale, 0.5f);
  EXPECT_EQ(st.slots[2].maxIntensity, 200);
  NormaliseSlots(st, 2, 2);
  EXPECT_EQ(Intensities(st, 2), (std::vector<float>{25, 100, 10}));
  // The factor is that of the last run alone, 100 / 100, not the product of both runs.
  EXPECT_EQ(st.slots[2].scale, 1);
}

TEST(NormaliseSlots, NothingHappensOnAPendingFileErrorOrWithoutIntensity) {
  SessionState st;
  Fill(st, 1, {0, 0});
  st.slots[1].scale = 3;
  Fill(st, 2, {50, 200});
  // One call covers both slots: slot 1, without intensity, is passed over and slot 2 is still
  // scaled.
  NormaliseSlots(st, 1, 2);
  EXPECT_EQ(Intensities(st, 1), (std::vector<float>{0, 0}));
  EXPECT_EQ(st.slots[1].scale, 3);
  EXPECT_EQ(Intensities(st, 2), (std::vector<float>{25, 100}));

  Fill(st, 2, {50, 200});
  st.lastFileError = 53;
  NormaliseSlots(st, 2, 2);
  EXPECT_EQ(Intensities(st, 2), (std::vector<float>{50, 200}));
}

}  // namespace
}  // namespace tolvar
