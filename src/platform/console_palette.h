// The 16 console colours as RGB, for pictures of the screen.
#pragma once

#include "platform/rgb_image.h"

namespace tolvar {

// Colour 0-15 of the console palette (0 black ... 15 white); 16-31, blinking, are their steady
// colour. The values are those of the classic colour graphics adapter.
Rgb ConsoleRgb(int colour);

}  // namespace tolvar
