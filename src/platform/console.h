// The text console: 80 x 25 cells of character and colour, a cursor, and a text window that
// limits scrolling. This memory is the screen; front ends only present it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/graphics_surface.h"

namespace tolvar {

// One character cell. `ch` is a code page 437 byte; `fg` 0-31 (16-31 blink), `bg` 0-15.
struct Cell {
  unsigned char ch = ' ';
  std::uint8_t fg = 7;
  std::uint8_t bg = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

enum class CursorShape { Underline, Block };

class Console {
 public:
  static constexpr int Rows = 25;
  static constexpr int Cols = 80;

  Console();

  // Clears the whole screen in the current background and homes the cursor to the window top.
  void Cls();
  // Moves the cursor; rows 1-25, columns 1-80 (out-of-range values are clamped).
  void Locate(int row, int col);
  int CursorRow() const { return row_; }
  // The column the next character goes to (80 after a character was written in column 80).
  int CursorCol() const { return col_ > Cols ? Cols : col_; }
  void Color(int fg, int bg);
  int Foreground() const { return fg_; }
  int Background() const { return bg_; }

  // Writes text at the cursor in the current colour without ending the line; wraps at column 80
  // and scrolls the text window when the cursor passes its bottom row.
  void Print(std::string_view text);
  // Ends the line: the cursor moves to column 1 of the next row, scrolling at the window bottom.
  void NewLine();
  void PrintLine(std::string_view text) {
    Print(text);
    NewLine();
  }

  // Scrolling is limited to rows top..bottom; the window starts as rows 1 to 24.
  void SetTextWindow(int top, int bottom);
  int WindowTop() const { return windowTop_; }
  int WindowBottom() const { return windowBottom_; }

  void SetCursorShape(CursorShape shape) { cursorShape_ = shape; }
  CursorShape Shape() const { return cursorShape_; }
  void SetCursorVisible(bool visible) { cursorVisible_ = visible; }
  bool CursorVisible() const { return cursorVisible_; }

  // Text mode shows the cells; graphics mode shows the 640 x 200 surface with the cells'
  // text over it. Switching modes clears both.
  void SetGraphicsMode(bool on);
  bool GraphicsMode() const { return graphicsMode_; }
  GraphicsSurface& Graphics() { return graphics_; }
  const GraphicsSurface& Graphics() const { return graphics_; }

  const Cell& At(int row, int col) const { return cells_[row - 1][col - 1]; }
  // True when the cell was written right after the cell to its left, by one print or by prints
  // that went on where the last one ended: the two belong to one text. A front end that moves
  // texts (a larger window) keeps each text whole.
  bool ContinuesText(int row, int col) const { return continues_[row - 1][col - 1]; }
  // The 80 characters of one row.
  std::string RowText(int row) const;
  // All rows, each without trailing blanks, joined by line feeds.
  std::string ScreenText() const;

  // Counts every change so that a front end can skip presenting an unchanged screen.
  std::uint64_t Version() const { return version_; }

 private:
  void PutChar(unsigned char ch);
  void ScrollWindowUp();

  std::array<std::array<Cell, Cols>, Rows> cells_{};
  std::array<std::array<bool, Cols>, Rows> continues_{};
  int lastRow_ = 0;  // the cell written last; row 0 when none since the screen was cleared
  int lastCol_ = 0;
  int row_ = 1;
  int col_ = 1;
  int fg_ = 7;
  int bg_ = 0;
  int windowTop_ = 1;
  int windowBottom_ = 24;
  CursorShape cursorShape_ = CursorShape::Underline;
  bool cursorVisible_ = true;
  bool graphicsMode_ = false;
  GraphicsSurface graphics_;
  std::uint64_t version_ = 0;
};

// Writes text at (row, col) in fg on bg, then returns the colour to 15 on 0.
void PrintAt(Console& console, int row, int col, std::string_view text, int fg, int bg);

}  // namespace tolvar
