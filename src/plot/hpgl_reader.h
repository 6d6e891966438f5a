// Reading an HPGL plot file back into what a pen plotter would draw: pen strokes and labels.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// A point in plotter units (0.025 mm), y growing upward.
struct HpglPoint {
  float x, y;
  friend bool operator==(const HpglPoint&, const HpglPoint&) = default;
};

// One pen-down run: the pen and line type stay the same along it.
struct HpglStroke {
  int pen;
  std::optional<int> lineType;   // nothing: solid
  float patternLength;           // one repeat of the line type, in plotter units
  std::vector<HpglPoint> points; // at least two (the same point twice is a dot)
};

// One line of label text.
struct HpglLabel {
  int pen;
  HpglPoint at;          // left end of the baseline of the first character
  std::string text;      // the bytes as written, without the terminator
  float width, height;   // of one character, in plotter units; characters advance 1.5 widths
  float run, rise;       // the direction of the text; (1, 0) reads left to right
};

struct HpglPlot {
  std::vector<HpglStroke> strokes;
  std::vector<HpglLabel> labels;
};

// Reads any HPGL text: instructions it does not draw with are skipped, numbers it cannot read
// are left out, and whatever the bytes, it returns. Nothing is drawn with pen 0 (put away); a
// stream that never selects a pen draws with pen 1.
HpglPlot ReadHpgl(std::string_view text);

}  // namespace tolvar
