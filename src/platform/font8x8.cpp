/*
 * Gives each character byte its 8-row glyph from the table.
 */
#include "platform/font8x8_table.h"
#include "platform/graphics_surface.h"

namespace tolvar {

const std::array<std::uint8_t, 8>& Glyph8x8(unsigned char ch) { return font8x8Table[ch]; }

}  // namespace tolvar
