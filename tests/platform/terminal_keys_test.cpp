/*
 * Checks the two ways a terminal key press becomes a Key: single characters through
 * KeyFromTypedCharacter and escape sequences through the KnownEscapeSequences table. The table is
 * checked as a whole for form and uniqueness, then by a few sample entries.
 */
#include "platform/terminal_keys.h"

#include <gtest/gtest.h>

#include <set>
#include <string>

namespace tolvar {
namespace {

TEST(TerminalKeys, TypedCharacters) {
  struct Case {
    char32_t ch;
    std::optional<Key> key;
  };
  // Characters beyond ASCII map to their code page 437 byte, such as U+00E9 to 0x82. Those without
  // such a byte, and control codes not bound to a key here, give no key.
  for (Case c : {Case{U'\r', keys::Enter}, Case{U'\n', keys::Enter}, Case{U'\t', keys::Tab},
                 Case{8, keys::Backspace}, Case{127, keys::Backspace}, Case{27, keys::Esc},
                 Case{U' ', Key::Char(' ')}, Case{U'a', Key::Char('a')}, Case{U'~', Key::Char('~')},
                 Case{U'\u00E9', Key::Char(0x82)}, Case{U'\u00B0', Key::Char(0xF8)},
                 Case{0, std::nullopt}, Case{3, std::nullopt}, Case{0x9B, std::nullopt},
                 Case{U'\u20AC', std::nullopt}, Case{U'\u4E2D', std::nullopt}}) {
    EXPECT_EQ(KeyFromTypedCharacter(c.ch), c.key) << "U+" << std::hex << static_cast<unsigned>(c.ch);
  }
}

TEST(TerminalKeys, EscapeSequencesAreDistinctAndNamePlausibleKeys) {
  std::set<std::string_view> seen;
  for (const EscapeSequenceKey& entry : KnownEscapeSequences()) {
    EXPECT_TRUE(seen.insert(entry.sequence).second) << "repeated sequence";
    // ESC alone is already the Esc key, so an entry needs at least two more bytes.
    ASSERT_GE(entry.sequence.size(), 3u);
    EXPECT_EQ(entry.sequence[0], '\x1b');
    EXPECT_TRUE(entry.key.extended || entry.key == keys::Enter);
  }
}

TEST(TerminalKeys, TmuxHomeEndAndFunctionKeys) {
  auto keyOf = [](std::string_view sequence) -> std::optional<Key> {
    for (const EscapeSequenceKey& entry : KnownEscapeSequences()) {
      if (entry.sequence == sequence) return entry.key;
    }
    // An absent sequence yields nullopt, which makes the comparison below fail.
    return std::nullopt;
  };
  EXPECT_EQ(keyOf("\x1b[1~"), keys::Home);
  EXPECT_EQ(keyOf("\x1b[4~"), keys::End);
  EXPECT_EQ(keyOf("\x1b[5~"), keys::PageUp);
  EXPECT_EQ(keyOf("\x1b[3~"), keys::Del);
  EXPECT_EQ(keyOf("\x1bOP"), keys::F(1));
  EXPECT_EQ(keyOf("\x1b[15~"), keys::F(5));
  EXPECT_EQ(keyOf("\x1b[21~"), keys::F(10));
  EXPECT_EQ(keyOf("\x1b[A"), keys::Up);
}

}  // namespace
}  // namespace tolvar
