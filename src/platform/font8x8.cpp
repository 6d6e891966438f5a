#include "platform/graphics_surface.h"

namespace tolvar {

// Placeholder until the packaged console font is turned into a table at build time.
const std::array<std::uint8_t, 8>& Glyph8x8(unsigned char) {
  static const std::array<std::uint8_t, 8> blank{};
  return blank;
}

}  // namespace tolvar
