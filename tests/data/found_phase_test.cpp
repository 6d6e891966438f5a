#include <gtest/gtest.h>

#include "data/found_phase.h"

namespace tolvar {
namespace {

TEST(FoundPhaseColour, EachFoundPhaseAndBeyond) {
  const int expected[] = {15, 9, 12, 10, 14, 13, 11, 15, 15};  // k = 0 to 8
  for (int k = 0; k <= 8; ++k) EXPECT_EQ(foundPhaseColour(k), expected[k]) << k;
  EXPECT_EQ(foundPhaseColour(-3), 15);
}

}  // namespace
}  // namespace tolvar
