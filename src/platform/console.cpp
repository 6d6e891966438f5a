#include "platform/console.h"

#include <algorithm>

namespace tolvar {

Console::Console() { Cls(); }

void Console::Cls() {
  for (auto& row : cells_) row.fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  for (auto& row : continues_) row.fill(false);
  lastRow_ = 0;
  if (graphicsMode_) graphics_.Clear(0);
  row_ = windowTop_;
  col_ = 1;
  ++version_;
}

void Console::Locate(int row, int col) {
  row_ = std::clamp(row, 1, Rows);
  col_ = std::clamp(col, 1, Cols);
  ++version_;
}

void Console::Color(int fg, int bg) {
  fg_ = std::clamp(fg, 0, 31);
  bg_ = std::clamp(bg, 0, 15);
}

void Console::Print(std::string_view text) {
  for (char c : text) PutChar(static_cast<unsigned char>(c));
  ++version_;
}

void Console::PutChar(unsigned char ch) {
  if (col_ > Cols) {  // the previous character filled column 80: wrap first
    NewLine();
  }
  cells_[row_ - 1][col_ - 1] = Cell{ch, static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)};
  continues_[row_ - 1][col_ - 1] = lastRow_ == row_ && lastCol_ == col_ - 1;
  lastRow_ = row_;
  lastCol_ = col_;
  if (graphicsMode_) graphics_.DrawCharCell(row_, col_, ch, fg_ & 15, bg_);
  ++col_;
}

void Console::NewLine() {
  col_ = 1;
  if (row_ >= windowBottom_) {
    ScrollWindowUp();
    row_ = windowBottom_;
  } else {
    ++row_;
  }
  ++version_;
}

void Console::ScrollWindowUp() {
  for (int r = windowTop_; r < windowBottom_; ++r) {
    cells_[r - 1] = cells_[r];
    continues_[r - 1] = continues_[r];
  }
  cells_[windowBottom_ - 1].fill(Cell{' ', static_cast<std::uint8_t>(fg_), static_cast<std::uint8_t>(bg_)});
  continues_[windowBottom_ - 1].fill(false);
  if (lastRow_ > windowTop_ && lastRow_ <= windowBottom_) {
    --lastRow_;
  } else if (lastRow_ == windowTop_) {
    lastRow_ = 0;  // scrolled away
  }
  if (graphicsMode_) graphics_.ScrollTextRowsUp(windowTop_, windowBottom_);
}

void Console::SetTextWindow(int top, int bottom) {
  windowTop_ = std::clamp(top, 1, Rows);
  windowBottom_ = std::clamp(bottom, windowTop_, Rows);
  row_ = windowTop_;
  col_ = 1;
}

void Console::SetGraphicsMode(bool on) {
  graphicsMode_ = on;
  graphics_.Clear(0);
  Cls();
}

std::string Console::RowText(int row) const {
  std::string text;
  text.reserve(Cols);
  for (const Cell& cell : cells_[row - 1]) text.push_back(static_cast<char>(cell.ch));
  return text;
}

std::string Console::ScreenText() const {
  std::string screen;
  for (int r = 1; r <= Rows; ++r) {
    std::string row = RowText(r);
    row.erase(row.find_last_not_of(' ') + 1);
    screen += row;
    if (r < Rows) screen += '\n';
  }
  return screen;
}

void PrintAt(Console& console, int row, int col, std::string_view text, int fg, int bg) {
  console.Locate(row, col);
  console.Color(fg, bg);
  console.Print(text);
  console.Color(15, 0);
}

}  // namespace tolvar
