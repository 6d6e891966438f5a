// Code page 437: the console's character bytes as Unicode, and typed characters back to bytes.
#pragma once

#include <optional>

namespace tolvar {

// The Unicode character that shows byte `byte` of code page 437; byte 0 stays 0 (shown blank).
char32_t Cp437ToUnicode(unsigned char byte);

// A printable ASCII stand-in for the byte, for terminals whose locale cannot show Unicode.
char Cp437ToAscii(unsigned char byte);

// The byte 128-255 that shows `ch`, if code page 437 has it; ASCII and control characters
// are not looked up here.
std::optional<unsigned char> UnicodeToCp437(char32_t ch);

}  // namespace tolvar
