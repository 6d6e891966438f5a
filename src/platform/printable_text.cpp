#include "platform/printable_text.h"

#include <cstdio>

namespace tolvar {

namespace {

void AppendEscaped(std::string& out, unsigned char byte) {
  char escape[8];
  std::snprintf(escape, sizeof escape, "\\x%02X", byte);
  out += escape;
}

bool IsContinuation(unsigned char byte) { return (byte & 0xC0) == 0x80; }

// The length of the well-formed UTF-8 character at the start of `text` (2 to 4 bytes, no
// overlong form, no surrogate, nothing above U+10FFFF, no C1 control), or 0.
std::size_t CharacterLength(std::string_view text) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
  const unsigned char lead = byte(0);
  std::size_t length = lead >= 0xF0 && lead <= 0xF4 ? 4 : lead >= 0xE0 ? 3 : lead >= 0xC2 && lead < 0xE0 ? 2 : 0;
  if (length == 0 || text.size() < length) return 0;
  for (std::size_t i = 1; i < length; ++i)
    if (!IsContinuation(byte(i))) return 0;
  if (lead == 0xC2 && byte(1) < 0xA0) return 0;    // U+0080 to U+009F: the C1 controls
  if (lead == 0xE0 && byte(1) < 0xA0) return 0;    // overlong
  if (lead == 0xED && byte(1) >= 0xA0) return 0;   // surrogates
  if (lead == 0xF0 && byte(1) < 0x90) return 0;    // overlong
  if (lead == 0xF4 && byte(1) >= 0x90) return 0;   // beyond U+10FFFF
  return length;
}

}  // namespace

std::string PrintableText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const auto byte = static_cast<unsigned char>(text[i]);
    if (byte >= 0x20 && byte < 0x7F) {
      out += static_cast<char>(byte);
      ++i;
    } else if (std::size_t length = byte >= 0x80 ? CharacterLength(text.substr(i)) : 0; length > 0) {
      out.append(text.substr(i, length));
      i += length;
    } else {
      AppendEscaped(out, byte);
      ++i;
    }
  }
  return out;
}

}  // namespace tolvar
