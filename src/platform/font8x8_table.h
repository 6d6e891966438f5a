// The 8 x 8 glyphs of the 256 code page 437 characters, generated at build time from the packaged
// console font (the definition is written into the build folder by tools/psf_glyph_table.cpp).
#pragma once

#include <array>
#include <cstdint>

namespace tolvar {

// Indexed by the code page 437 byte; 8 rows from the top, bit 7 the leftmost pixel.
extern const std::array<std::array<std::uint8_t, 8>, 256> font8x8Table;

}  // namespace tolvar
