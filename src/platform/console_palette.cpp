#include "platform/console_palette.h"

#include <array>

namespace tolvar {
namespace {

constexpr std::array<std::uint32_t, 16> Palette = {
    0x000000, 0x0000AA, 0x00AA00, 0x00AAAA, 0xAA0000, 0xAA00AA, 0xAA5500, 0xAAAAAA,
    0x555555, 0x5555FF, 0x55FF55, 0x55FFFF, 0xFF5555, 0xFF55FF, 0xFFFF55, 0xFFFFFF,
};

int Channel(std::uint32_t rgb, int shift) { return static_cast<int>((rgb >> shift) & 0xFF); }

long SquaredDistance(std::uint32_t a, std::uint32_t b) {
  long sum = 0;
  for (int shift : {16, 8, 0}) {
    const long d = Channel(a, shift) - Channel(b, shift);
    sum += d * d;
  }
  return sum;
}

}  // namespace

std::uint32_t PackedConsoleRgb(int colour) { return Palette[static_cast<unsigned>(colour) & 15]; }

Rgb ConsoleRgb(int colour) {
  const std::uint32_t rgb = PackedConsoleRgb(colour);
  return {static_cast<std::uint8_t>(Channel(rgb, 16)), static_cast<std::uint8_t>(Channel(rgb, 8)),
          static_cast<std::uint8_t>(Channel(rgb, 0))};
}

int NearestConsoleColour(std::uint32_t rgb) {
  int best = 0;
  for (int c = 1; c < 16; ++c)
    if (SquaredDistance(rgb, Palette[c]) < SquaredDistance(rgb, Palette[best])) best = c;
  return best;
}

}  // namespace tolvar
