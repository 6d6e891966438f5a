// Presents the console on the curses screen: the 80 x 25 cells at the top-left, in the colours
// the terminal can show, with the console's cursor; a notice instead when the window is too small.
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "platform/console.h"
#include "platform/graphics_protocol.h"
#include "platform/terminal/curses_wide.h"
#include "platform/terminal/graphics_painter.h"
#include "platform/terminal_look.h"

namespace tolvar {

class ScreenPainter {
 public:
  struct Abilities {
    ColourDepth depth = ColourDepth::None;
    bool unicode = false;               // the locale can show code page 437 as Unicode
    bool cursorShapeSequence = false;   // the terminal takes DECSCUSR
    GraphicsProtocol graphics = GraphicsProtocol::Symbols;  // how graphics mode is shown
  };

  // Sets up the colour pairs; curses must be running.
  ScreenPainter(const Console& console, Abilities abilities);

  // Draws what changed since the last time; does nothing when neither the cells nor the cursor did.
  void Present();
  // Makes the next Present draw the whole screen afresh (after a resize).
  void Invalidate();
  bool WindowTooSmall() const;
  // Gives the cursor back its shape from before the session.
  void ResetCursorShape();
  // Takes a graphics image off the screen at the end of the session.
  void RemoveImage() { graphics_.Remove(); }

 private:
  struct CursorState {
    int row = 1;
    int col = 1;
    bool visible = true;
    CursorShape shape = CursorShape::Underline;
    friend bool operator==(const CursorState&, const CursorState&) = default;
  };

  void SetUpColours();
  void SetUpGlyphs();
  void DrawSizeNotice();
  void DrawChangedRows();
  void PlaceCursor(const CursorState& cursor, TerminalSpot spot);
  bool PresentGraphics(const CursorState& cursor);
  void DrawCell(const Cell& cell, cchar_t& out) const;
  void SendCursorShape(CursorShape shape);

  const Console& console_;
  Abilities abilities_;
  std::array<wchar_t, 256> glyphs_{};
  std::array<std::array<Cell, Console::Cols>, Console::Rows> shadow_{};
  bool shadowValid_ = false;
  std::uint64_t version_ = 0;
  std::optional<CursorState> cursor_;
  std::optional<CursorShape> sentShape_;
  bool noticeShown_ = false;
  int noticeLines_ = 0;
  int noticeCols_ = 0;
  GraphicsPainter graphics_;
};

}  // namespace tolvar
