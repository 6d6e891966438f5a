// Presents the console's graphics surface: a sixel or kitty image, or symbol art with the text
// cells written over it as real characters.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "platform/console.h"
#include "platform/graphics_geometry.h"
#include "platform/graphics_protocol.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal_look.h"
#include "platform/text_overlay.h"

namespace tolvar {

class GraphicsPainter {
 public:
  // How the screen painter shows one console cell.
  using CellDrawer = std::function<void(const Cell&, cchar_t&)>;

  GraphicsPainter(const Console& console, GraphicsProtocol protocol, ColourDepth depth, bool unicode,
                  CellDrawer drawCell);

  // Draws the surface when it or the window changed since the last time. Returns the terminal
  // cell for the console's cursor, or nothing when nothing could be drawn (the caller then shows
  // the cells). Pixel images fall back to symbol art when the window's pixel size is unknown or
  // too small for them.
  std::optional<TerminalSpot> Present();
  // The next Present draws afresh (a failure is not tried again before the surface or the window
  // changes).
  void Invalidate() { Forget(); }
  // Takes a kitty image off the screen; the caller repaints the whole screen, which also covers
  // a sixel image.
  void Remove();
  bool Shown() const { return shown_; }

 private:
  // Failed: nothing could be drawn for this surface and window; not tried again until they change.
  enum class Kind { Pixels, Symbols, Failed };
  struct Drawn {
    Kind kind;
    std::uint64_t version;
    int cols, rows, cellWidth, cellHeight;
  };

  void Forget();
  TerminalWindow Window() const;
  bool Unchanged(Kind kind, const TerminalWindow& window) const;
  void Record(Kind kind, const TerminalWindow& window);
  std::optional<TerminalSpot> PresentPixels(const TerminalWindow& window, const PixelImage& image);
  std::optional<TerminalSpot> PresentSymbols(const TerminalWindow& window);
  void WriteImage(const std::string& bytes);

  const Console& console_;
  GraphicsProtocol protocol_;
  ColourDepth depth_;
  bool unicode_;
  CellDrawer drawCell_;
  std::optional<Drawn> drawn_;
  std::optional<TextOverlay> overlay_;
  PixelImage image_;
  bool shown_ = false;        // art or an image of ours is on the screen
  bool pixelsShown_ = false;  // a sixel or kitty image is
};

}  // namespace tolvar
