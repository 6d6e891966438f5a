#include "plot/pen_inks.h"

#include <array>

namespace tolvar {
namespace {

constexpr std::array<Rgb, 8> Inks = {{
    {0x00, 0x00, 0x00},  // 1 black: the screen's white and greys
    {0xD0, 0x00, 0x00},  // 2 red
    {0x00, 0x80, 0x00},  // 3 green
    {0x00, 0x00, 0xD0},  // 4 blue
    {0xC0, 0x00, 0xC0},  // 5 magenta
    {0x00, 0xA0, 0xA0},  // 6 cyan
    {0x8B, 0x45, 0x13},  // 7 brown
    {0xD0, 0xB0, 0x00},  // 8 yellow
}};

}  // namespace

Rgb PenInk(int pen) {
  if (pen <= 0) return PaperColour;
  return Inks[static_cast<std::size_t>((pen - 1) % 8)];
}

}  // namespace tolvar
