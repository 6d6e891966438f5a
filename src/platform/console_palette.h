// The red, green and blue of the 16 console colours, and the console colour nearest to any other.
#pragma once

#include <cstdint>

#include "platform/rgb_image.h"

namespace tolvar {

// Colour 0-15 of the console palette (0 black ... 15 white); 16-31, blinking, are their steady
// colour. The values are those of the PC's colour graphics adapter, with brown as its own dark
// yellow-red rather than a dark yellow.
Rgb ConsoleRgb(int colour);

// The same colour packed as 0xRRGGBB.
std::uint32_t PackedConsoleRgb(int colour);

// The console colour 0-15 closest to a packed 0xRRGGBB colour (squared distance; on a tie the
// lower number).
int NearestConsoleColour(std::uint32_t rgb);

}  // namespace tolvar
