#include "platform/graphics_protocol.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(GraphicsProtocolTest, TheVariableForcesAProtocolInAnyLetterCase) {
  EXPECT_EQ(GraphicsOverride("sixel"), GraphicsProtocol::Sixel);
  EXPECT_EQ(GraphicsOverride("KITTY"), GraphicsProtocol::Kitty);
  EXPECT_EQ(GraphicsOverride("Symbols"), GraphicsProtocol::Symbols);
  EXPECT_EQ(GraphicsOverride(nullptr), std::nullopt);
  EXPECT_EQ(GraphicsOverride(""), std::nullopt);
  EXPECT_EQ(GraphicsOverride("sixels"), std::nullopt);
}

TEST(GraphicsProtocolTest, AnswersOfTheTerminal) {
  struct Case {
    std::string_view replies;
    bool kitty, sixel, complete;
  };
  const Case cases[] = {
      {"\x1b[?62;4;6;22c", false, true, true},                    // xterm -ti vt340, mlterm
      {"\x1b[?64;1;2;6;9;15;18;21;22c", false, false, true},      // a terminal without sixel
      {"\x1b_Gi=31;OK\x1b\\\x1b[?62;c", true, false, true},       // kitty
      {"\x1b_Gi=31;ENOTSUPPORTED:x\x1b\\\x1b[?1;2c", false, false, true},
      {"q\x1b[?62;44;c", false, false, true},                     // 44 is not 4; a key before it
      {"\x1b[?62;4", false, false, false},                        // not all there yet
      {"", false, false, false},
  };
  for (const Case& c : cases) {
    const GraphicsAnswers a = ReadGraphicsAnswers(c.replies);
    EXPECT_EQ(a.kitty, c.kitty) << c.replies.substr(1);
    EXPECT_EQ(a.sixel, c.sixel) << c.replies.substr(1);
    EXPECT_EQ(a.complete, c.complete) << c.replies.substr(1);
  }
  EXPECT_EQ(GraphicsQuery().substr(GraphicsQuery().size() - 3), "\x1b[c");
}

TEST(GraphicsProtocolTest, ForcedThenKittyThenSixelThenSymbols) {
  const GraphicsAnswers both{true, true, true}, sixel{false, true, true}, none{false, false, true};
  EXPECT_EQ(ChooseGraphicsProtocol(std::nullopt, both), GraphicsProtocol::Kitty);
  EXPECT_EQ(ChooseGraphicsProtocol(std::nullopt, sixel), GraphicsProtocol::Sixel);
  EXPECT_EQ(ChooseGraphicsProtocol(std::nullopt, none), GraphicsProtocol::Symbols);
  EXPECT_EQ(ChooseGraphicsProtocol(std::nullopt, GraphicsAnswers{}), GraphicsProtocol::Symbols);
  EXPECT_EQ(ChooseGraphicsProtocol(GraphicsProtocol::Symbols, both), GraphicsProtocol::Symbols);
  EXPECT_EQ(ChooseGraphicsProtocol(GraphicsProtocol::Sixel, none), GraphicsProtocol::Sixel);
}

}  // namespace
}  // namespace tolvar
