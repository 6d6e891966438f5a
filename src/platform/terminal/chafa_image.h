// libchafa turns the surface's pixels into symbol art cells or into sixel and kitty images.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/graphics_geometry.h"
#include "platform/graphics_protocol.h"
#include "platform/symbol_art_source.h"

namespace tolvar {

// One terminal cell of symbol art: a character in two console colours 0-15.
struct SymbolCell {
  char32_t ch = U' ';
  int fg = 0;
  int bg = 0;
};

// The source's shape as block and line symbols, or ASCII when the terminal shows nothing else,
// each in its cell's ink on black; row by row from the top. Nothing when chafa fails.
std::optional<std::vector<SymbolCell>> DrawSymbolArt(const SymbolArtSource& source, bool unicode);

// The bytes that show the RGBA pixels (image.width x image.height) at the cursor as a sixel or
// kitty image over image.cols x image.rows cells of cellWidth x cellHeight pixels. Nothing when
// chafa fails or gives nothing.
std::optional<std::string> EncodePixelImage(const std::vector<std::uint8_t>& rgba, const PixelImage& image,
                                            GraphicsProtocol protocol, int cellWidth, int cellHeight);

}  // namespace tolvar
