/*
 * Checks how console colours are shown on terminals of differing ability. ChooseColourDepth picks
 * a depth from what the terminal reports, LookOf turns a foreground and background into a colour
 * pair plus attributes for that depth, and ColoursOfPair turns the pair number back into terminal
 * colours. The tests use that way back to check pairs without fixing their numbering, except that
 * black on black must be pair 0.
 */
#include "platform/terminal_look.h"

#include <gtest/gtest.h>

#include <set>

namespace tolvar {
namespace {

// The pair count matters as much as the colour count: all combinations need 16 x 16 = 256 pairs or
// 8 x 8 = 64. So 16 colours with 64 pairs fall back to Eight, and 8 colours with 32 pairs to None.
TEST(TerminalLook, DepthFollowsColoursAndPairs) {
  struct Case {
    TerminalColours terminal;
    ColourDepth depth;
  };
  for (Case c : {Case{{true, 256, 65536}, ColourDepth::Sixteen},  // xterm-256color
                 Case{{true, 16, 256}, ColourDepth::Sixteen},     // xterm-16color
                 Case{{true, 16, 64}, ColourDepth::Eight},
                 Case{{true, 8, 64}, ColourDepth::Eight},         // xterm, linux, screen
                 Case{{true, 8, 32}, ColourDepth::None},
                 Case{{false, 0, 0}, ColourDepth::None}}) {      // vt100
    EXPECT_EQ(ChooseColourDepth(c.terminal), c.depth) << c.terminal.colours << "/" << c.terminal.pairs;
  }
}

TEST(TerminalLook, ConsolePaletteInAnsiOrder) {
  // The two orders swap the lowest and third bits, red against blue, and keep the brightness bit:
  // 1 becomes 4, 3 becomes 6 and 9 becomes 12.
  const int expected[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
  for (int colour = 0; colour < 16; ++colour) EXPECT_EQ(AnsiColour(colour), expected[colour]) << colour;
}

TEST(TerminalLook, SixteenColoursGiveEveryCombinationItsOwnPair) {
  std::set<int> pairs;
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      CellLook look = LookOf(ColourDepth::Sixteen, fg, bg);
      EXPECT_FALSE(look.bold || look.reverse || look.blink);
      ASSERT_LT(look.pair, PairCount(ColourDepth::Sixteen));
      EXPECT_EQ(ColoursOfPair(ColourDepth::Sixteen, look.pair), (PairColours{AnsiColour(fg), AnsiColour(bg)}));
      pairs.insert(look.pair);
    }
  }
  EXPECT_EQ(pairs.size(), 256u);
  EXPECT_EQ(LookOf(ColourDepth::Sixteen, 0, 0).pair, 0);  // black on black is the default pair
}

TEST(TerminalLook, EightColoursShowBrightAsBoldAndBrightBackgroundsDark) {
  for (int fg = 0; fg < 16; ++fg) {
    for (int bg = 0; bg < 16; ++bg) {
      CellLook look = LookOf(ColourDepth::Eight, fg, bg);
      ASSERT_LT(look.pair, PairCount(ColourDepth::Eight));
      EXPECT_EQ(look.bold, fg >= 8);
      EXPECT_EQ(ColoursOfPair(ColourDepth::Eight, look.pair), (PairColours{AnsiColour(fg & 7), AnsiColour(bg & 7)}));
    }
  }
  // 14 & 7 is 6, which is 3 in ANSI order, and 9 & 7 is 1, which is 4. Only the foreground's
  // brightness survives, as bold.
  CellLook yellowOnLightBlue = LookOf(ColourDepth::Eight, 14, 9);
  EXPECT_EQ(ColoursOfPair(ColourDepth::Eight, yellowOnLightBlue.pair), (PairColours{3, 4}));
  EXPECT_TRUE(yellowOnLightBlue.bold);
}

TEST(TerminalLook, WithoutColourOnlyBlackBackgroundsStayUnreversed) {
  EXPECT_EQ(LookOf(ColourDepth::None, 7, 0), (CellLook{0, false, false, false}));
  EXPECT_EQ(LookOf(ColourDepth::None, 15, 0), (CellLook{0, true, false, false}));
  // Without pairs to tell colours apart, a background other than black is shown by reversing the
  // cell.
  EXPECT_EQ(LookOf(ColourDepth::None, 0, 7), (CellLook{0, false, false, true}));
  EXPECT_EQ(LookOf(ColourDepth::None, 15, 1), (CellLook{0, true, false, true}));
}

TEST(TerminalLook, HighForegroundsBlinkInEveryDepth) {
  for (ColourDepth depth : {ColourDepth::None, ColourDepth::Eight, ColourDepth::Sixteen}) {
    CellLook blinking = LookOf(depth, 16 + 12, 1);
    CellLook steady = LookOf(depth, 12, 1);
    EXPECT_TRUE(blinking.blink);
    // With the flag cleared the looks must be equal, so the blink bit in 16 + 12 may not leak into
    // the pair or the boldness.
    blinking.blink = false;
    EXPECT_EQ(blinking, steady);
  }
}

TEST(TerminalLook, CursorShapeSequenceOnlyForTerminalsThatKnowIt) {
  for (auto term : {"xterm", "xterm-256color", "tmux-256color", "screen.xterm-256color", "rxvt-unicode"}) {
    EXPECT_TRUE(TakesCursorShapeSequence(term)) << term;
  }
  for (auto term : {"linux", "vt100", "dumb", ""}) EXPECT_FALSE(TakesCursorShapeSequence(term)) << term;
  EXPECT_EQ(CursorShapeSequence(CursorShape::Underline), "\x1b[4 q");
  EXPECT_EQ(CursorShapeSequence(CursorShape::Block), "\x1b[2 q");
}

}  // namespace
}  // namespace tolvar
