// The graphics screen as pixels at any size, for a front end that shows it as an image.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/console.h"

namespace tolvar {

// Keep: the text cells stay in the picture as the surface drew them. Blank: every cell that
// carries text (see CarriesText) is left black, for a front end that writes the text itself,
// background and all (scaled up, a coloured background would bleed out beside its text).
enum class TextInImage { Keep, Blank };

// Keep: fine lines stay. Drop: the picture as plain lines and text left it, without the fine
// lines (GraphicsSurface::Detail) drawn over it.
enum class FineDetail { Keep, Drop };

// The console's graphics surface scaled to width x height by taking the nearest pixel: one
// console colour 0-15 a pixel, row-major from the top. At least as large as 640 x 200, no pixel
// row or column of the surface is lost. Empty for an empty size.
std::vector<std::uint8_t> ScaledSurface(const Console& console, int width, int height, TextInImage text,
                                        FineDetail fine = FineDetail::Keep);

// The same as 8-bit RGBA in the console palette: 4 bytes a pixel (red, green, blue, 255).
std::vector<std::uint8_t> SurfaceRgba(const Console& console, int width, int height, TextInImage text);

}  // namespace tolvar
