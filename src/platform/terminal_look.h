// How the console's colours and cursor are shown on a terminal of given abilities.
#pragma once

#include <string_view>

#include "platform/console.h"

namespace tolvar {

// What the terminal reports it can do with colour.
struct TerminalColours {
  bool hasColours = false;
  int colours = 0;  // curses COLORS
  int pairs = 0;    // curses COLOR_PAIRS
};

// Sixteen: every console colour is its own terminal colour, one pair per foreground and
// background. Eight: bright foregrounds are bold, bright backgrounds their dark counterparts.
// None: cells on a coloured background are reversed, bright foregrounds bold.
enum class ColourDepth { None, Eight, Sixteen };

ColourDepth ChooseColourDepth(const TerminalColours& terminal);

// One cell's presentation: a colour pair and attributes.
struct CellLook {
  int pair = 0;
  bool bold = false;
  bool blink = false;
  bool reverse = false;
  friend bool operator==(const CellLook&, const CellLook&) = default;
};

// `fg` 0-31 (16-31 blink) and `bg` 0-15, as in a console cell; higher bits are ignored.
CellLook LookOf(ColourDepth depth, int fg, int bg);

// How many pairs the depth uses, numbered 0 to PairCount - 1. Pair 0 is black on black; since
// curses reserves it for the default colours, the front end makes those defaults black on black.
int PairCount(ColourDepth depth);

// The terminal colour numbers (ANSI order: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white, 8-15 bright) of one pair.
struct PairColours {
  int fg = 0;
  int bg = 0;
  friend bool operator==(const PairColours&, const PairColours&) = default;
};
PairColours ColoursOfPair(ColourDepth depth, int pair);

// The ANSI colour number that shows console colour 0-15.
int AnsiColour(int consoleColour);

// Whether the terminal named by TERM understands the DECSCUSR cursor-shape sequence.
bool TakesCursorShapeSequence(std::string_view term);

// DECSCUSR for a steady underline or block, and the reset to the terminal's own cursor.
std::string_view CursorShapeSequence(CursorShape shape);
inline constexpr std::string_view CursorShapeReset = "\x1b[0 q";

}  // namespace tolvar
