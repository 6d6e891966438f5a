// Keys as a terminal delivers them (typed characters, escape sequences) in the program's key codes.
#pragma once

#include <optional>
#include <span>
#include <string_view>

#include "platform/key.h"

namespace tolvar {

// A typed character: Enter (CR or LF), Tab, Backspace (BS or DEL), Esc and printable ASCII pass;
// other characters become their code page 437 byte when it has one. Anything else is no key.
std::optional<Key> KeyFromTypedCharacter(char32_t ch);

struct EscapeSequenceKey {
  std::string_view sequence;
  Key key;
};

// Sequences that xterm, tmux, rxvt and the Linux console send for the program's extended keys,
// whichever of them the terminal description happens to name.
std::span<const EscapeSequenceKey> KnownEscapeSequences();

}  // namespace tolvar
