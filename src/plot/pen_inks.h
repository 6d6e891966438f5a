// The ink of each plotter pen on white paper, in the order the plot files load the carousel.
#pragma once

#include "platform/rgb_image.h"

namespace tolvar {

// Pens 1 to 8: black, red, green, blue, magenta, cyan, brown, yellow (a dark yellow, so that it
// shows on white). Pens above 8 wrap round; pen 0 and below are the paper.
Rgb PenInk(int pen);

// White, the paper.
inline constexpr Rgb PaperColour{0xFF, 0xFF, 0xFF};

}  // namespace tolvar
