#include "platform/terminal/key_reader.h"

#include <poll.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <optional>
#include <string>

#include "platform/terminal/curses_wide.h"
#include "platform/terminal_keys.h"

namespace tolvar {

namespace {

struct CodeKey {
  int code;
  Key key;
};

// Curses key codes. The keypad corners and the vt220 Find/Select keys sit where Home, End,
// Page Up and Page Down are on a PC keyboard.
constexpr CodeKey CodeKeys[] = {
    {KEY_UP, keys::Up},          {KEY_DOWN, keys::Down},        {KEY_LEFT, keys::Left},
    {KEY_RIGHT, keys::Right},    {KEY_HOME, keys::Home},        {KEY_END, keys::End},
    {KEY_PPAGE, keys::PageUp},   {KEY_NPAGE, keys::PageDown},   {KEY_IC, keys::Ins},
    {KEY_DC, keys::Del},         {KEY_A1, keys::Home},          {KEY_C1, keys::End},
    {KEY_A3, keys::PageUp},      {KEY_C3, keys::PageDown},      {KEY_FIND, keys::Home},
    {KEY_SELECT, keys::End},     {KEY_ENTER, keys::Enter},      {KEY_BACKSPACE, keys::Backspace},
    {KEY_F(1), keys::F(1)},      {KEY_F(2), keys::F(2)},        {KEY_F(3), keys::F(3)},
    {KEY_F(4), keys::F(4)},      {KEY_F(5), keys::F(5)},        {KEY_F(6), keys::F(6)},
    {KEY_F(7), keys::F(7)},      {KEY_F(8), keys::F(8)},        {KEY_F(9), keys::F(9)},
    {KEY_F(10), keys::F(10)},
};

// Codes for the sequences taught to curses: clear of its own codes and its extended key names,
// and below 65536, the largest code curses keeps.
constexpr int TaughtCodeBase = 0x4000;

std::optional<Key> KeyOfCode(int code) {
  for (const CodeKey& entry : CodeKeys) {
    if (entry.code == code) return entry.key;
  }
  auto sequences = KnownEscapeSequences();
  int index = code - TaughtCodeBase;
  if (index >= 0 && index < static_cast<int>(sequences.size())) return sequences[index].key;
  return std::nullopt;
}

}  // namespace

KeyReader::KeyReader() {
  auto sequences = KnownEscapeSequences();
  for (std::size_t i = 0; i < sequences.size(); ++i) {
    std::string sequence(sequences[i].sequence);
    // 0: unknown to curses; a code: already named; -1: it would clash with a longer one.
    if (key_defined(sequence.c_str()) == 0) define_key(sequence.c_str(), TaughtCodeBase + static_cast<int>(i));
  }
}

KeyReader::Input KeyReader::Read(int timeoutMs) {
  timeout(timeoutMs);
  wint_t ch = 0;
  int result = get_wch(&ch);
  if (result == ERR) {
    if (timeoutMs < 0) CheckHangUp();
    return {};
  }
  std::optional<Key> key;
  if (result == KEY_CODE_YES) {
    if (ch == KEY_RESIZE) return {Event::Resized, {}};
    key = KeyOfCode(static_cast<int>(ch));
  } else {
    key = KeyFromTypedCharacter(static_cast<char32_t>(ch));
  }
  if (!key) return {Event::Ignored, {}};
  return {Event::KeyPressed, *key};
}

// A blocking read only fails when a signal interrupted it or the terminal is gone. A terminal
// that is gone ends the program as a hang-up would, instead of reading nothing for ever.
void KeyReader::CheckHangUp() {
  int lastError = errno;
  pollfd input{STDIN_FILENO, POLLIN, 0};
  bool hungUp = poll(&input, 1, 0) > 0 && (input.revents & (POLLHUP | POLLERR | POLLNVAL)) != 0;
  bool gone = hungUp || lastError == EIO;
  if (gone) raise(SIGHUP);
  napms(10);  // keeps a run of odd failures from spinning
}

}  // namespace tolvar
