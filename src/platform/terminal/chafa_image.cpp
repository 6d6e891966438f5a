#include "platform/terminal/chafa_image.h"

#include <chafa.h>

#include <memory>


namespace tolvar {
namespace {

// Symbol matching works on 8 x 8 pixels a cell; sixel images are made of 6-pixel bands.
constexpr int SymbolCellPixels = 8;
constexpr int SixelBand = 6;
constexpr char32_t AsciiLines[] = {U' ', U'|', U'-', U'_', U'.', U',', U':', U'\'', U'`', U'#'};

struct ConfigFree {
  void operator()(ChafaCanvasConfig* config) const { chafa_canvas_config_unref(config); }
};
struct CanvasFree {
  void operator()(ChafaCanvas* canvas) const { chafa_canvas_unref(canvas); }
};
struct SymbolMapFree {
  void operator()(ChafaSymbolMap* map) const { chafa_symbol_map_unref(map); }
};
using Config = std::unique_ptr<ChafaCanvasConfig, ConfigFree>;
using Canvas = std::unique_ptr<ChafaCanvas, CanvasFree>;
using SymbolMap = std::unique_ptr<ChafaSymbolMap, SymbolMapFree>;

// Plain colours, exactly as given: the surface has only the 16 console colours.
Config NewConfig(int cols, int rows, int cellWidth, int cellHeight, ChafaCanvasMode mode) {
  Config config(chafa_canvas_config_new());
  if (!config) return config;
  chafa_canvas_config_set_geometry(config.get(), cols, rows);
  chafa_canvas_config_set_cell_geometry(config.get(), cellWidth, cellHeight);
  chafa_canvas_config_set_canvas_mode(config.get(), mode);
  chafa_canvas_config_set_dither_mode(config.get(), CHAFA_DITHER_MODE_NONE);
  chafa_canvas_config_set_preprocessing_enabled(config.get(), FALSE);
  return config;
}

// Draws the pixels on a new canvas; nothing when chafa cannot make one.
Canvas DrawnCanvas(const ChafaCanvasConfig* config, const std::vector<std::uint8_t>& rgba, int width, int height) {
  if (width <= 0 || height <= 0 || rgba.size() < static_cast<std::size_t>(width) * height * 4) return nullptr;
  Canvas canvas(chafa_canvas_new(config));
  if (!canvas) return canvas;
  chafa_canvas_draw_all_pixels(canvas.get(), CHAFA_PIXEL_RGBA8_UNASSOCIATED, rgba.data(), width, height, width * 4);
  return canvas;
}

}  // namespace

std::optional<std::vector<SymbolCell>> DrawSymbolArt(const SymbolArtSource& source, bool unicode) {
  const int cols = source.cols, rows = source.rows;
  if (cols <= 0 || rows <= 0 || source.ink.size() != static_cast<std::size_t>(cols) * rows) return std::nullopt;
  SymbolMap symbols(chafa_symbol_map_new());
  // The shape alone, white on black: the colours come from the source's ink.
  Config config = NewConfig(cols, rows, SymbolCellPixels, SymbolCellPixels, CHAFA_CANVAS_MODE_TRUECOLOR);
  if (!symbols || !config) return std::nullopt;
  if (unicode) {
    // Blocks and box lines draw sticks and axes; no wide or ambiguous-width symbols.
    chafa_symbol_map_add_by_tags(symbols.get(), ChafaSymbolTags(CHAFA_SYMBOL_TAG_BLOCK | CHAFA_SYMBOL_TAG_BORDER |
                                                                CHAFA_SYMBOL_TAG_SOLID | CHAFA_SYMBOL_TAG_SPACE));
    chafa_symbol_map_remove_by_tags(symbols.get(), ChafaSymbolTags(CHAFA_SYMBOL_TAG_WIDE | CHAFA_SYMBOL_TAG_AMBIGUOUS |
                                                                   CHAFA_SYMBOL_TAG_INVERTED));
  } else {
    // Letters and digits would read as text: only the ASCII characters that look like lines.
    for (char32_t ch : AsciiLines) chafa_symbol_map_add_by_range(symbols.get(), ch, ch);
  }
  chafa_canvas_config_set_symbol_map(config.get(), symbols.get());
  chafa_canvas_config_set_work_factor(config.get(), 1.0f);
  chafa_canvas_config_set_fg_only_enabled(config.get(), TRUE);  // drawn pixels are the symbol's ink
  Canvas canvas = DrawnCanvas(config.get(), source.shape, cols * SymbolCellPixels, rows * SymbolCellPixels);
  if (!canvas) return std::nullopt;
  std::vector<SymbolCell> cells(source.ink.size());
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < cols; ++x) {
      const int ink = source.ink[static_cast<std::size_t>(y) * cols + x];
      SymbolCell& cell = cells[static_cast<std::size_t>(y) * cols + x];
      if (ink == 0) continue;  // a blank on black
      const char32_t ch = static_cast<char32_t>(chafa_canvas_get_char_at(canvas.get(), x, y));
      cell.ch = ch == 0 || ch == U' ' ? SparseInkSymbol(source, x, y, unicode) : ch;
      cell.fg = ink;
    }
  return cells;
}

std::optional<std::string> EncodePixelImage(const std::vector<std::uint8_t>& rgba, const PixelImage& image,
                                            GraphicsProtocol protocol, int cellWidth, int cellHeight) {
  if (protocol == GraphicsProtocol::Symbols || image.cols <= 0 || image.rows <= 0) return std::nullopt;
  const bool sixel = protocol == GraphicsProtocol::Sixel;
  // Sixel images are placed by pixels: a canvas of whole bands is exactly image.height pixels
  // high, so chafa does not resample pixels already scaled. Kitty places by cells.
  // chafa's own sixel palettes are made from samples of the picture and turn brown into light
  // red; the fixed 6 x 6 x 6 colour cube has a close match for each console colour.
  Config config = sixel ? NewConfig(image.cols, image.height / SixelBand, cellWidth, SixelBand, CHAFA_CANVAS_MODE_INDEXED_240)
                        : NewConfig(image.cols, image.rows, cellWidth, cellHeight, CHAFA_CANVAS_MODE_TRUECOLOR);
  if (!config) return std::nullopt;
  chafa_canvas_config_set_pixel_mode(config.get(), sixel ? CHAFA_PIXEL_MODE_SIXELS : CHAFA_PIXEL_MODE_KITTY);
  Canvas canvas = DrawnCanvas(config.get(), rgba, image.width, image.height);
  if (!canvas) return std::nullopt;
  ChafaTermInfo* termInfo = chafa_term_db_get_fallback_info(chafa_term_db_get_default());
  if (!termInfo) return std::nullopt;
  GString* printed = chafa_canvas_print(canvas.get(), termInfo);
  chafa_term_info_unref(termInfo);
  if (!printed) return std::nullopt;
  std::string bytes(printed->str, printed->len);
  g_string_free(printed, TRUE);
  if (bytes.empty()) return std::nullopt;
  return bytes;
}

}  // namespace tolvar
