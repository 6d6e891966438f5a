#include "platform/printable_text.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(PrintableText, EscapesWhatATerminalWouldTakeAsACommand) {
  struct Case {
    std::string text, shown;
  };
  const Case cases[] = {
      {"QUARTZ / SI O2", "QUARTZ / SI O2"},
      {"\x1B[2J\x1B]0;title\x07", "\\x1B[2J\\x1B]0;title\\x07"},
      {std::string("a\0b", 3), "a\\x00b"},
      {"tab\tline\r\nend\x7F", "tab\\x09line\\x0D\\x0Aend\\x7F"},
      {"\xC2\x9B" "31m", "\\xC2\\x9B31m"},                     // U+009B, the C1 control sequence introducer
      {"\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80", "\xC3\xA9t\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},  // UTF-8 stays
      {"\x81\x9B\xE9", "\\x81\\x9B\\xE9"},                     // code page 437 bytes, no UTF-8
      {"\xC0\xAF \xED\xA0\x80 \xF4\x90\x80\x80", "\\xC0\\xAF \\xED\\xA0\\x80 \\xF4\\x90\\x80\\x80"},  // overlong, surrogate, too high
      {"\xE2\x82", "\\xE2\\x82"},                              // cut short
  };
  for (const Case& c : cases) EXPECT_EQ(PrintableText(c.text), c.shown) << c.shown;
}

}  // namespace
}  // namespace tolvar
