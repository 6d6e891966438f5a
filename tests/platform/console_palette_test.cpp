#include "platform/console_palette.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(ConsolePalette, EveryColourIsItsOwnNearest) {
  for (int c = 0; c < 16; ++c) EXPECT_EQ(NearestConsoleColour(PackedConsoleRgb(c)), c) << c;
  EXPECT_EQ(PackedConsoleRgb(6), 0xAA5500u);  // brown, not dark yellow
  EXPECT_EQ(ConsoleRgb(16 + 9), ConsoleRgb(9));
}

TEST(ConsolePalette, OtherColoursGoToTheClosestConsoleColour) {
  struct Case {
    std::uint32_t rgb;
    int colour;
  };
  const Case cases[] = {
      {0x101010, 0},  {0xA05010, 6},  {0xB0B000, 6},  {0x8080FF, 9},
      {0xE0E0E0, 15}, {0x707070, 8},  {0x2A2A2A, 0},  {0x60F060, 10},
  };
  for (const Case& c : cases) EXPECT_EQ(NearestConsoleColour(c.rgb), c.colour) << std::hex << c.rgb;
}

}  // namespace
}  // namespace tolvar
