/*
 * Translates the console's colours and cursor into what a terminal can show. ChooseColourDepth
 * picks a depth, and that same depth must then go to LookOf, PairCount and ColoursOfPair: LookOf
 * packs two colours into a pair number with base 16 or 8, and ColoursOfPair unpacks it with the
 * same base. No state is kept between calls.
 */
#include "platform/terminal_look.h"

#include <array>

namespace tolvar {

namespace {

// The console's dark colours (black, blue, green, cyan, red, magenta, brown, grey) in ANSI order.
constexpr std::array<int, 8> DarkAnsi = {0, 4, 2, 6, 1, 5, 3, 7};

constexpr std::array<std::string_view, 4> CursorShapeTerminals = {"xterm", "tmux", "screen", "rxvt"};

}  // namespace

ColourDepth ChooseColourDepth(const TerminalColours& terminal) {
  if (!terminal.hasColours) return ColourDepth::None;
  // Colours without enough pairs do not count: 256 colours with 64 pairs give Eight.
  if (terminal.colours >= 16 && terminal.pairs >= PairCount(ColourDepth::Sixteen)) return ColourDepth::Sixteen;
  if (terminal.colours >= 8 && terminal.pairs >= PairCount(ColourDepth::Eight)) return ColourDepth::Eight;
  return ColourDepth::None;
}

CellLook LookOf(ColourDepth depth, int fg, int bg) {
  CellLook look;
  look.blink = (fg & 16) != 0;
  int colour = fg & 15;
  int background = bg & 15;
  switch (depth) {
    case ColourDepth::Sixteen:
      // Colour 14 on 1 gives pair 225, which ColoursOfPair splits back into 14 and 1.
      look.pair = colour * 16 + background;
      break;
    case ColourDepth::Eight:
      // Colour 14 on 1 becomes pair 6 * 8 + 1 = 49, and bold stands for the dropped bright bit.
      look.pair = (colour & 7) * 8 + (background & 7);
      look.bold = colour >= 8;
      break;
    case ColourDepth::None:
      look.reverse = background != 0;
      look.bold = colour >= 8;
      break;
  }
  return look;
}

int PairCount(ColourDepth depth) {
  switch (depth) {
    case ColourDepth::Sixteen:
      return 256;
    case ColourDepth::Eight:
      return 64;
    case ColourDepth::None:
      break;
  }
  return 1;
}

PairColours ColoursOfPair(ColourDepth depth, int pair) {
  switch (depth) {
    case ColourDepth::Sixteen:
      return {AnsiColour(pair / 16 % 16), AnsiColour(pair % 16)};
    case ColourDepth::Eight:
      return {AnsiColour(pair / 8 % 8), AnsiColour(pair % 8)};
    case ColourDepth::None:
      break;
  }
  return {};
}

int AnsiColour(int consoleColour) {
  int colour = consoleColour & 15;
  // Bit 3, the brightness, survives the reordering: 12 gives DarkAnsi[4] + 8 = 9.
  return DarkAnsi[colour & 7] + (colour & 8);
}

bool TakesCursorShapeSequence(std::string_view term) {
  for (std::string_view name : CursorShapeTerminals) {
    // A prefix is enough, so xterm-256color counts as xterm.
    if (term.starts_with(name)) return true;
  }
  return false;
}

std::string_view CursorShapeSequence(CursorShape shape) {
  return shape == CursorShape::Block ? "\x1b[2 q" : "\x1b[4 q";
}

}  // namespace tolvar
