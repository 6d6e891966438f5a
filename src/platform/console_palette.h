// The red, green and blue of the 16 console colours, and the console colour nearest to any other.
#pragma once

#include <cstdint>

namespace tolvar {

// Console colour 0-15 (higher bits ignored) as packed 0xRRGGBB: the PC's colour graphics palette,
// with brown as its own dark yellow-red rather than a dark yellow.
std::uint32_t ConsoleRgb(int colour);

// The console colour 0-15 closest to a packed 0xRRGGBB colour (squared distance; on a tie the
// lower number).
int NearestConsoleColour(std::uint32_t rgb);

}  // namespace tolvar
