#include "platform/cp437.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvar {
namespace {

TEST(Cp437, AsciiIsItselfAndEveryByteHasItsOwnCharacter) {
  std::set<char32_t> seen;
  for (int byte = 0; byte < 256; ++byte) {
    char32_t ch = Cp437ToUnicode(static_cast<unsigned char>(byte));
    if (byte >= 32 && byte <= 126) {
      EXPECT_EQ(ch, static_cast<char32_t>(byte));
    }
    EXPECT_TRUE(seen.insert(ch).second) << "byte " << byte << " repeats U+" << std::hex << unsigned{ch};
  }
}

TEST(Cp437, BoxDrawingBlocksAndSymbols) {
  struct Case {
    unsigned char byte;
    char32_t ch;
  };
  for (Case c : {Case{0x00, 0}, Case{0x03, U'\u2665'}, Case{0x7F, U'\u2302'}, Case{0x82, U'\u00E9'},
                 Case{0xB0, U'\u2591'}, Case{0xB3, U'\u2502'}, Case{0xC4, U'\u2500'}, Case{0xC9, U'\u2554'},
                 Case{0xCD, U'\u2550'}, Case{0xDB, U'\u2588'}, Case{0xE1, U'\u00DF'}, Case{0xE9, U'\u0398'},
                 Case{0xF8, U'\u00B0'}, Case{0xFE, U'\u25A0'}}) {
    EXPECT_EQ(unsigned{Cp437ToUnicode(c.byte)}, unsigned{c.ch}) << "byte " << int{c.byte};
  }
}

TEST(Cp437, TypedCharactersFindTheirByte) {
  for (int byte = 128; byte < 256; ++byte) {
    auto back = UnicodeToCp437(Cp437ToUnicode(static_cast<unsigned char>(byte)));
    ASSERT_TRUE(back.has_value()) << byte;
    EXPECT_EQ(*back, byte);
  }
  EXPECT_EQ(UnicodeToCp437(U'\u00C5'), 0x8F);  // Å
  EXPECT_FALSE(UnicodeToCp437(U'\u00C0'));     // À is not in the code page
  EXPECT_FALSE(UnicodeToCp437(U'\u20AC'));     // nor is the euro sign
  EXPECT_FALSE(UnicodeToCp437(U'a'));
}

TEST(Cp437, AsciiStandInsArePrintable) {
  for (int byte = 0; byte < 256; ++byte) {
    char c = Cp437ToAscii(static_cast<unsigned char>(byte));
    EXPECT_TRUE(c >= 32 && c <= 126) << byte;
  }
  EXPECT_EQ(Cp437ToAscii('A'), 'A');
  EXPECT_EQ(Cp437ToAscii(0xC9), '+');
  EXPECT_EQ(Cp437ToAscii(0xCD), '=');
  EXPECT_EQ(Cp437ToAscii(0xB3), '|');
  EXPECT_EQ(Cp437ToAscii(0x82), 'e');
}

}  // namespace
}  // namespace tolvar
