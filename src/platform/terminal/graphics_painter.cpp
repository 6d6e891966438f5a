/*
 * Brings the console's graphics surface to the terminal by two routes: pixel images are written
 * straight to standard output, past curses, while symbol art goes into curses cells that the
 * caller's refresh sends out. Present tries pixels first unless the protocol is Symbols, then
 * falls back to symbols, and records the outcome with the surface version and window size. While
 * that record still matches, a route skips its drawing and only works out the cursor's cell.
 * Remove and Forget drop the record so that the next call draws again, except after a failure.
 */
#include "platform/terminal/graphics_painter.h"

#include <sys/ioctl.h>
#include <unistd.h>

#include <cwchar>
#include <string>
#include <utility>
#include <vector>

#include "platform/surface_image.h"
#include "platform/symbol_art_source.h"
#include "platform/terminal/chafa_image.h"

namespace tolvar {
namespace {

// Deletes every kitty image on the screen and frees its data, without an answer.
constexpr std::string_view KittyDeleteAll = "\x1b_Ga=d,d=A,q=2\x1b\\";
// Save the cursor, go to the top-left cell; restore the cursor after the image, which moves it.
constexpr std::string_view ImageStart = "\x1b" "7" "\x1b[H";
constexpr std::string_view ImageEnd = "\x1b" "8";

// write may take only part of a long image, so the rest is sent in further rounds.
void WriteAll(std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(STDOUT_FILENO, bytes.data(), bytes.size());
    if (written <= 0) return;  // a terminal that is gone shows nothing anyway
    bytes.remove_prefix(static_cast<std::size_t>(written));
  }
}

}  // namespace

GraphicsPainter::GraphicsPainter(const Console& console, GraphicsProtocol protocol, ColourDepth depth, bool unicode,
                                 CellDrawer drawCell)
    : console_(console), protocol_(protocol), depth_(depth), unicode_(unicode), drawCell_(std::move(drawCell)) {}

TerminalWindow GraphicsPainter::Window() const {
  TerminalWindow window{COLS, LINES, 0, 0};
  winsize size{};
  // Whole-number division drops the remainder: 1000 pixels over 80 columns give a cell width of
  // 12. A terminal that reports no pixel size leaves 0 here, and if the call fails the curses size
  // stands with cell sizes of 0.
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    window.cellWidth = size.ws_xpixel / size.ws_col;
    window.cellHeight = size.ws_ypixel / size.ws_row;
  }
  return window;
}

bool GraphicsPainter::Unchanged(Kind kind, const TerminalWindow& window) const {
  return drawn_ && drawn_->kind == kind && drawn_->version == console_.Graphics().Version() &&
         drawn_->cols == window.cols && drawn_->rows == window.rows && drawn_->cellWidth == window.cellWidth &&
         drawn_->cellHeight == window.cellHeight;
}

void GraphicsPainter::Record(Kind kind, const TerminalWindow& window) {
  drawn_ = Drawn{kind, console_.Graphics().Version(), window.cols, window.rows, window.cellWidth, window.cellHeight};
  if (kind != Kind::Failed) shown_ = true;
}

std::optional<TerminalSpot> GraphicsPainter::Present() {
  const TerminalWindow window = Window();
  if (Unchanged(Kind::Failed, window)) return std::nullopt;
  if (protocol_ != GraphicsProtocol::Symbols) {
    if (auto image = PixelImageGeometry(window, protocol_)) {
      if (auto spot = PresentPixels(window, *image)) return spot;
    }
  }
  if (auto spot = PresentSymbols(window)) return spot;
  Record(Kind::Failed, window);  // what is shown stays Shown() until the caller removes it
  return std::nullopt;
}

std::optional<TerminalSpot> GraphicsPainter::PresentPixels(const TerminalWindow& window, const PixelImage& image) {
  if (!Unchanged(Kind::Pixels, window)) {
    const auto bytes = EncodePixelImage(SurfaceRgba(console_, image.width, image.height, TextInImage::Keep), image,
                                        protocol_, window.cellWidth, window.cellHeight);
    if (!bytes) return std::nullopt;
    // Needed only when no image is up yet. The refresh has to come before the image is written, or
    // curses would send the blanks later and paint them over it.
    if (!pixelsShown_) {
      // Black cells beside and under the image; curses leaves them alone from now on.
      erase();
      refresh();
    }
    WriteImage(*bytes);
    image_ = image;
    Record(Kind::Pixels, window);
    pixelsShown_ = true;
  }
  // Worked out on every call, because the cursor can move while the image stays the same. image_
  // is set before a Pixels record is made, so a matching record means it holds the geometry on
  // screen.
  return TextCellInImage(image_, window, console_.CursorRow(), console_.CursorCol());
}

// Curses does not see these bytes, so the cursor must end where curses believes it is. Kitty keeps
// images apart from the text cells, so the old one is deleted first; otherwise it would stay
// beneath the new one.
void GraphicsPainter::WriteImage(const std::string& bytes) {
  std::string out;
  if (protocol_ == GraphicsProtocol::Kitty) out += KittyDeleteAll;
  out += ImageStart;
  out += bytes;
  out += ImageEnd;
  WriteAll(out);
}

std::optional<TerminalSpot> GraphicsPainter::PresentSymbols(const TerminalWindow& window) {
  if (!Unchanged(Kind::Symbols, window)) {
    const int cols = window.cols, rows = window.rows;
    const auto art = DrawSymbolArt(PrepareSymbolArt(console_, cols, rows), unicode_);
    if (!art) return std::nullopt;
    if (pixelsShown_) {
      Remove();
      clear();  // every cell written again, over a sixel image too
    }
    std::vector<cchar_t> screen(art->size());
    for (std::size_t i = 0; i < art->size(); ++i) {
      const SymbolCell& symbol = (*art)[i];
      const CellLook look = LookOf(depth_, symbol.fg, symbol.bg);
      attr_t attributes = A_NORMAL;
      if (look.bold) attributes |= A_BOLD;
      if (look.reverse) attributes |= A_REVERSE;
      wchar_t text[2] = {static_cast<wchar_t>(symbol.ch), L'\0'};
      // wcwidth gives -1 for a character the locale cannot print, so that becomes a blank as well
      // as a wide one.
      if (wcwidth(text[0]) != 1) text[0] = L' ';
      setcchar(&screen[i], text, attributes, static_cast<short>(look.pair), nullptr);
    }
    overlay_.emplace(console_, cols, rows);
    // Text goes in after the art so that it replaces the symbols under it. With 80 columns, row 2
    // and column 5 land at index 165.
    for (const PlacedCell& placed : overlay_->Cells())
      drawCell_(placed.cell, screen[static_cast<std::size_t>(placed.spot.row) * cols + placed.spot.col]);
    for (int r = 0; r < rows; ++r) mvadd_wchnstr(r, 0, &screen[static_cast<std::size_t>(r) * cols], cols);
    Record(Kind::Symbols, window);
  }
  return overlay_->Spot(console_.CursorRow(), console_.CursorCol());
}

void GraphicsPainter::Remove() {
  if (pixelsShown_ && protocol_ == GraphicsProtocol::Kitty) {
    refresh();  // curses' own output first
    WriteAll(KittyDeleteAll);
  }
  shown_ = pixelsShown_ = false;
  Forget();
}

void GraphicsPainter::Forget() {
  // A failure is kept because the caller may call Remove and Invalidate right after it, and
  // forgetting it there would repeat the failed drawing on every Present.
  if (drawn_ && drawn_->kind != Kind::Failed) drawn_.reset();
}

}  // namespace tolvar
