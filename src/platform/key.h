// A key as the program sees it: an ordinary character, or an extended key (character 0 + code).
#pragma once

#include <string>

namespace tolvar {

struct Key {
  int code = 0;           // the character, or the extended code when `extended`
  bool extended = false;

  static constexpr Key Char(int c) { return Key{c, false}; }
  static constexpr Key Ext(int c) { return Key{c, true}; }

  // One character, or character 0 followed by the code.
  std::string Text() const {
    return extended ? std::string{'\0', static_cast<char>(code)} : std::string(1, static_cast<char>(code));
  }
  bool IsChar(int c) const { return !extended && code == c; }
  bool IsExt(int c) const { return extended && code == c; }
  friend constexpr bool operator==(const Key&, const Key&) = default;
};

namespace keys {
inline constexpr Key Backspace = Key::Char(8);
inline constexpr Key Tab = Key::Char(9);
inline constexpr Key Enter = Key::Char(13);
inline constexpr Key Esc = Key::Char(27);
inline constexpr Key Home = Key::Ext(71);
inline constexpr Key Up = Key::Ext(72);
inline constexpr Key PageUp = Key::Ext(73);
inline constexpr Key Left = Key::Ext(75);
inline constexpr Key Right = Key::Ext(77);
inline constexpr Key End = Key::Ext(79);
inline constexpr Key Down = Key::Ext(80);
inline constexpr Key PageDown = Key::Ext(81);
inline constexpr Key Ins = Key::Ext(82);
inline constexpr Key Del = Key::Ext(83);
// F1 to F10 are the extended codes 59 to 68.
constexpr Key F(int n) { return Key::Ext(58 + n); }
}  // namespace keys

}  // namespace tolvar
