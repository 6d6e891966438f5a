#include "platform/terminal/screen_painter.h"

#include <unistd.h>

#include <cstdio>
#include <cwchar>

#include "platform/cp437.h"

namespace tolvar {

ScreenPainter::ScreenPainter(const Console& console, Abilities abilities)
    : console_(console),
      abilities_(abilities),
      graphics_(console, abilities.graphics, abilities.depth, abilities.unicode,
                [this](const Cell& cell, cchar_t& out) { DrawCell(cell, out); }) {
  SetUpColours();
  SetUpGlyphs();
}

void ScreenPainter::SetUpColours() {
  if (abilities_.depth == ColourDepth::None) return;
  // Pair 0 cannot be redefined, but its colours are the defaults: make them black on black so
  // that pair 0 is the console's 0 on 0 and blank areas are black like the console.
  PairColours black = ColoursOfPair(abilities_.depth, 0);
  assume_default_colors(black.fg, black.bg);
  for (int pair = 1; pair < PairCount(abilities_.depth); ++pair) {
    PairColours colours = ColoursOfPair(abilities_.depth, pair);
    init_pair(static_cast<short>(pair), static_cast<short>(colours.fg), static_cast<short>(colours.bg));
  }
}

void ScreenPainter::SetUpGlyphs() {
  for (int byte = 0; byte < 256; ++byte) {
    auto b = static_cast<unsigned char>(byte);
    wchar_t glyph = static_cast<wchar_t>(Cp437ToUnicode(b));
    // A glyph the locale cannot show in one column would shift the rest of the row.
    if (!abilities_.unicode || (glyph >= 128 && wcwidth(glyph) != 1)) glyph = static_cast<wchar_t>(Cp437ToAscii(b));
    if (glyph == 0) glyph = L' ';
    glyphs_[byte] = glyph;
  }
}

bool ScreenPainter::WindowTooSmall() const { return LINES < Console::Rows || COLS < Console::Cols; }

void ScreenPainter::Invalidate() {
  clear();
  graphics_.Invalidate();
  shadowValid_ = false;
  cursor_.reset();
  noticeShown_ = false;
}

void ScreenPainter::Present() {
  if (WindowTooSmall()) {
    graphics_.Remove();
    DrawSizeNotice();
    return;
  }
  if (noticeShown_) Invalidate();
  CursorState cursor{console_.CursorRow(), console_.CursorCol(), console_.CursorVisible(), console_.Shape()};
  if (console_.GraphicsMode() && PresentGraphics(cursor)) return;
  if (graphics_.Shown()) {
    // Back to the cells: every one of them is drawn again over the image.
    graphics_.Remove();
    Invalidate();
  }
  if (shadowValid_ && console_.Version() == version_ && cursor_ == cursor) return;
  DrawChangedRows();
  version_ = console_.Version();
  PlaceCursor(cursor, {cursor.row - 1, cursor.col - 1});
  refresh();
  if (cursor.visible) SendCursorShape(cursor.shape);
}

// False when the surface cannot be shown; the cells are shown instead.
bool ScreenPainter::PresentGraphics(const CursorState& cursor) {
  std::optional<TerminalSpot> spot = graphics_.Present();
  if (!spot) return false;
  shadowValid_ = false;  // the cells are not what the screen shows
  PlaceCursor(cursor, *spot);
  refresh();
  if (cursor.visible) SendCursorShape(cursor.shape);
  return true;
}

void ScreenPainter::DrawSizeNotice() {
  if (noticeShown_ && noticeLines_ == LINES && noticeCols_ == COLS) return;
  char text[128];
  std::snprintf(text, sizeof text, "TOLVAR needs a window of at least %d x %d characters; this one is %d x %d.",
                Console::Cols, Console::Rows, COLS, LINES);
  erase();
  CellLook look = LookOf(abilities_.depth, 7, 0);
  attr_set(A_NORMAL, static_cast<short>(look.pair), nullptr);
  mvaddstr(0, 0, text);  // wraps onto the next lines in a narrow window
  attr_set(A_NORMAL, 0, nullptr);
  curs_set(0);
  cursor_.reset();
  refresh();
  noticeShown_ = true;
  noticeLines_ = LINES;
  noticeCols_ = COLS;
}

void ScreenPainter::DrawChangedRows() {
  std::array<cchar_t, Console::Cols> row{};
  for (int r = 1; r <= Console::Rows; ++r) {
    auto& shadowRow = shadow_[r - 1];
    bool changed = !shadowValid_;
    for (int c = 1; c <= Console::Cols && !changed; ++c) changed = console_.At(r, c) != shadowRow[c - 1];
    if (!changed) continue;
    for (int c = 1; c <= Console::Cols; ++c) {
      shadowRow[c - 1] = console_.At(r, c);
      DrawCell(shadowRow[c - 1], row[c - 1]);
    }
    // Writing a whole row neither wraps nor scrolls, even in the bottom-right corner.
    mvadd_wchnstr(r - 1, 0, row.data(), Console::Cols);
  }
  shadowValid_ = true;
}

void ScreenPainter::DrawCell(const Cell& cell, cchar_t& out) const {
  CellLook look = LookOf(abilities_.depth, cell.fg, cell.bg);
  attr_t attributes = A_NORMAL;
  if (look.bold) attributes |= A_BOLD;
  if (look.blink) attributes |= A_BLINK;
  if (look.reverse) attributes |= A_REVERSE;
  wchar_t text[2] = {glyphs_[cell.ch], L'\0'};
  setcchar(&out, text, attributes, static_cast<short>(look.pair), nullptr);
}

void ScreenPainter::PlaceCursor(const CursorState& cursor, TerminalSpot spot) {
  if (!cursor_ || cursor_->visible != cursor.visible || cursor_->shape != cursor.shape) {
    // 1 is the terminal's normal cursor, 2 its very visible one: underline and block on most.
    curs_set(!cursor.visible ? 0 : cursor.shape == CursorShape::Block ? 2 : 1);
  }
  move(spot.row, spot.col);
  cursor_ = cursor;
}

void ScreenPainter::SendCursorShape(CursorShape shape) {
  if (!abilities_.cursorShapeSequence || sentShape_ == shape) return;
  std::string_view sequence = CursorShapeSequence(shape);
  // After refresh() curses has flushed its output, so the sequence cannot overtake it.
  if (write(STDOUT_FILENO, sequence.data(), sequence.size()) > 0) sentShape_ = shape;
}

void ScreenPainter::ResetCursorShape() {
  if (!abilities_.cursorShapeSequence || !sentShape_) return;
  if (write(STDOUT_FILENO, CursorShapeReset.data(), CursorShapeReset.size()) > 0) sentShape_.reset();
}

}  // namespace tolvar
