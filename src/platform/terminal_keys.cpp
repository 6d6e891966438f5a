/*
 * Turns terminal input into key codes in two independent ways: a switch with a code page 437
 * fallback for single typed characters, and a constant table for escape sequences. The table is
 * only handed out here; matching input against it is left to the caller. Several sequences may
 * give the same key, since terminals differ in what they send.
 */
#include "platform/terminal_keys.h"

#include <array>

#include "platform/cp437.h"

namespace tolvar {

namespace {

constexpr auto Sequences = std::to_array<EscapeSequenceKey>({
    // Cursor keys, normal and application mode.
    {"\x1b[A", keys::Up},
    {"\x1b[B", keys::Down},
    {"\x1b[C", keys::Right},
    {"\x1b[D", keys::Left},
    {"\x1bOA", keys::Up},
    {"\x1bOB", keys::Down},
    {"\x1bOC", keys::Right},
    {"\x1bOD", keys::Left},
    // Home and End: xterm, vt220/tmux/screen, rxvt.
    {"\x1b[H", keys::Home},
    {"\x1b[F", keys::End},
    {"\x1bOH", keys::Home},
    {"\x1bOF", keys::End},
    {"\x1b[1~", keys::Home},
    {"\x1b[4~", keys::End},
    {"\x1b[7~", keys::Home},
    {"\x1b[8~", keys::End},
    // The editing block.
    {"\x1b[2~", keys::Ins},
    {"\x1b[3~", keys::Del},
    {"\x1b[5~", keys::PageUp},
    {"\x1b[6~", keys::PageDown},
    // F1-F5 as xterm, vt220 and the Linux console send them.
    {"\x1bOP", keys::F(1)},
    {"\x1bOQ", keys::F(2)},
    {"\x1bOR", keys::F(3)},
    {"\x1bOS", keys::F(4)},
    {"\x1b[11~", keys::F(1)},
    {"\x1b[12~", keys::F(2)},
    {"\x1b[13~", keys::F(3)},
    {"\x1b[14~", keys::F(4)},
    {"\x1b[[A", keys::F(1)},
    {"\x1b[[B", keys::F(2)},
    {"\x1b[[C", keys::F(3)},
    {"\x1b[[D", keys::F(4)},
    {"\x1b[[E", keys::F(5)},
    // F5-F10.
    {"\x1b[15~", keys::F(5)},
    {"\x1b[17~", keys::F(6)},
    {"\x1b[18~", keys::F(7)},
    {"\x1b[19~", keys::F(8)},
    {"\x1b[20~", keys::F(9)},
    {"\x1b[21~", keys::F(10)},
    // Keypad Enter in application mode.
    {"\x1bOM", keys::Enter},
});

}  // namespace

std::optional<Key> KeyFromTypedCharacter(char32_t ch) {
  switch (ch) {
    case U'\r':
    case U'\n':
      return keys::Enter;
    case U'\t':
      return keys::Tab;
    // Terminals differ in which of these two codes their Backspace key sends, so Ctrl-H (8) also
    // arrives as Backspace.
    case 8:
    case 127:
      return keys::Backspace;
    case 27:
      return keys::Esc;
    default:
      break;
  }
  // DEL was taken above; control characters without a case go on to the code page lookup, as
  // non-ASCII ones do.
  if (ch >= 32 && ch < 127) return Key::Char(static_cast<int>(ch));
  if (auto byte = UnicodeToCp437(ch)) return Key::Char(*byte);
  return std::nullopt;
}

// The span views an array of static storage, so it stays valid after the call.
std::span<const EscapeSequenceKey> KnownEscapeSequences() { return Sequences; }

}  // namespace tolvar
