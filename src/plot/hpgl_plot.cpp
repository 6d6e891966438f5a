/*
 * Turns a recorded picture into plotter instructions. HpglText goes through the pens in rising
 * order and writes the strokes, then the labels, of each pen in use, so no pen is fetched twice.
 * The writer clips strokes to the plot space, maps them to plotter units and remembers the pen
 * position and line type, which lets it leave out instructions that would change nothing. Start
 * has to come first and Finish last, because Finish moves the collected text out of the writer.
 */
#include "plot/hpgl_plot.h"

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <cstdint>
#include <cmath>
#include <optional>

namespace tolvar {
namespace {

constexpr int PenGroups = 8;
constexpr std::array<int, 16> PenOfColour = {0, 4, 3, 6, 2, 5, 7, 1, 1, 4, 3, 6, 2, 5, 8, 1};
constexpr std::string_view LineEnd = "\r\n";
constexpr char LabelTerminator = '\x03';
constexpr double CmPerUnit = 0.0025;
constexpr double CharacterSpacing = 1.5;  // a character cell is 1.5 character widths wide
constexpr double CharacterAspect = 1.4;   // cap height over width

std::string Fixed3(double v) {
  char buffer[32];
  // to_chars ignores the locale, so the decimal mark stays a point. A number too long for the
  // buffer is written as 0.
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, v, std::chars_format::fixed, 3);
  return ec == std::errc() ? std::string(buffer, end) : std::string("0");
}

struct PlotterPoint {
  long x, y;
  friend bool operator==(const PlotterPoint&, const PlotterPoint&) = default;
};

class Mapping {
 public:
  explicit Mapping(const PlotSpaces& s)
      : sx_(s.plotterXMax / s.plotXMax), sy_(s.plotterYMax / s.plotYMax), spaces_(s) {}

  // Rounds to whole plotter units and clamps to the same corners that Start sends with IP.
  PlotterPoint Map(double x, double y) const {
    return {std::clamp(std::lround(x * sx_), 0L, std::lround(spaces_.plotterXMax)),
            std::clamp(std::lround(y * sy_), 0L, std::lround(spaces_.plotterYMax))};
  }
  double UnitsPerPixelX() const { return sx_; }
  double UnitsPerPixelY() const { return sy_; }
  const PlotSpaces& Spaces() const { return spaces_; }

 private:
  double sx_, sy_;
  PlotSpaces spaces_;
};

struct Segment {
  double x1, y1, x2, y2;
};

// The part of the stroke inside the screen's plot space, as the screen clips it.
std::optional<Segment> Clip(const PlotStroke& s, const PlotSpaces& spaces) {
  // Liang-Barsky clipping: t runs from 0 at the first end to 1 at the second, and each edge
  // narrows the span t0 to t1. A stroke from x = -10 to 30 has p = -40 and q = -10 at the left
  // edge, so t0 becomes 0.25 and it starts at x = 0.
  double t0 = 0, t1 = 1;
  const double dx = s.x2 - s.x1, dy = s.y2 - s.y1;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {s.x1, spaces.plotXMax - s.x1, s.y1, spaces.plotYMax - s.y1};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      // A stroke parallel to this edge is either wholly outside it or not limited by it; dividing
      // by p would fail.
      if (q[i] < 0) return std::nullopt;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) t0 = std::max(t0, t);
    else t1 = std::min(t1, t);
  }
  if (!(t0 <= t1)) return std::nullopt;
  return Segment{s.x1 + t0 * dx, s.y1 + t0 * dy, s.x1 + t1 * dx, s.y1 + t1 * dy};
}

class HpglWriter {
 public:
  HpglWriter(const PlotSpaces& spaces) : map_(spaces) {}

  void Start() {
    const PlotSpaces& s = map_.Spaces();
    Put("IN;");
    Put("IP0,0," + std::to_string(std::lround(s.plotterXMax)) + "," + std::to_string(std::lround(s.plotterYMax)) + ";");
    // One character advances one text column of the screen.
    const double width = 8 * map_.UnitsPerPixelX() * CmPerUnit / CharacterSpacing;
    Put("SI" + Fixed3(width) + "," + Fixed3(width * CharacterAspect) + ";");
  }

  void SelectPen(int pen) {
    Put("SP" + std::to_string(pen) + ";");
    // With the position forgotten, the first stroke of the new pen starts with a PU move.
    at_.reset();
  }

  void Stroke(const PlotStroke& stroke) {
    const std::optional<Segment> seg = Clip(stroke, map_.Spaces());
    if (!seg) return;
    const PlotterPoint a = map_.Map(seg->x1, seg->y1), b = map_.Map(seg->x2, seg->y2);
    // The line type goes ahead of the moves because the PD that follows draws with it. A stroke
    // that begins where the last one ended needs no PU.
    std::string line = LineType(stroke.pattern, *seg, a, b);
    if (at_ != a) line += Move("PU", a);
    line += Move("PD", b);
    Put(line);
    at_ = b;
  }

  void Label(const PlotLabel& label) {
    // The baseline sits one pixel row above the bottom of the text cell, where the font's
    // descenders end.
    const PlotterPoint at = map_.Map(8.0 * (label.col - 1), 201.0 - 8.0 * label.row);
    std::string text;
    // Replacing control characters also keeps the terminator out of the text, where it would end
    // the label early.
    for (char c : label.text) text += (c >= ' ' && c <= '~') ? c : '?';
    Put(Move("PU", at) + "LB" + text + LabelTerminator);
    // The pen's place after the text is not tracked, so the next stroke has to move explicitly.
    at_.reset();
  }

  std::string Finish() {
    SetLineType("LT;");
    Put("PU;SP0;");
    return std::move(out_);
  }

 private:
  static std::string Move(std::string_view verb, PlotterPoint p) {
    return std::string(verb) + std::to_string(p.x) + "," + std::to_string(p.y) + ";";
  }

  // A dotted screen line is a dotted line type whose dots fall as far apart as the pattern's
  // pixels do along the stroke; the pattern length is in percent of the P1-P2 diagonal.
  std::string LineType(std::uint16_t pattern, const Segment& seg, PlotterPoint a, PlotterPoint b) {
    const int dots = std::popcount(pattern);
    const double pixels = std::max(std::fabs(seg.x2 - seg.x1), std::fabs(seg.y2 - seg.y1));
    const double length = std::hypot(double(b.x - a.x), double(b.y - a.y));
    // These cases are drawn solid, which also keeps zero out of the divisions below.
    if (pattern == SolidPattern || dots == 0 || pixels == 0 || length == 0) return SetLineType("LT;");
    const PlotSpaces& s = map_.Spaces();
    const double diagonal = std::hypot(double(s.plotterXMax), double(s.plotterYMax));
    // The pattern covers 16 pixels. With 4 dots, and 100 pixels spanning 1000 units, the period is
    // 16 / 4 * 10 = 40 units; on a diagonal of 10000 that is written as 0.400 percent.
    const double period = 16.0 / dots * (length / pixels);
    return SetLineType("LT1," + Fixed3(100.0 * period / diagonal) + ";");
  }

  std::string SetLineType(const std::string& instruction) {
    if (instruction == lineType_) return {};
    lineType_ = instruction;
    return instruction;
  }

  void Put(std::string_view instruction) {
    out_ += instruction;
    out_ += LineEnd;
  }

  Mapping map_;
  std::string out_;
  std::string lineType_ = "LT;";
  std::optional<PlotterPoint> at_;
};

}  // namespace

int UsablePens(float plotterPens) {
  // The negated test sends NaN to 1 as well.
  if (!(plotterPens >= 1)) return 1;
  // The limit is applied before the cast, so a huge value cannot overflow the int.
  return static_cast<int>(std::min(std::nearbyint(plotterPens), static_cast<float>(PenGroups)));
}

int PenForColour(int colour, int pens) {
  const int pen = PenOfColour[static_cast<std::size_t>(colour & 15)];
  if (pen == 0) return 0;
  // Keeps the modulus below from being zero.
  pens = std::clamp(pens, 1, PenGroups);
  // Pens count from 1, hence the shift before and after the modulus: pen 7 on a plotter with 4
  // pens becomes 6 % 4 + 1 = 3.
  return (pen - 1) % pens + 1;
}

std::string HpglText(const PlotPicture& picture, int pens, const PlotSpaces& spaces) {
  HpglWriter writer(spaces);
  writer.Start();
  pens = std::clamp(pens, 1, PenGroups);
  for (int pen = 1; pen <= pens; ++pen) {
    auto usesPen = [&](int colour) { return PenForColour(colour, pens) == pen; };
    const bool used = std::any_of(picture.strokes.begin(), picture.strokes.end(), [&](const PlotStroke& s) { return usesPen(s.colour); }) ||
                      std::any_of(picture.labels.begin(), picture.labels.end(), [&](const PlotLabel& l) { return usesPen(l.colour); });
    if (!used) continue;
    writer.SelectPen(pen);
    for (const PlotStroke& stroke : picture.strokes)
      if (usesPen(stroke.colour)) writer.Stroke(stroke);
    for (const PlotLabel& label : picture.labels)
      if (usesPen(label.colour)) writer.Label(label);
  }
  return writer.Finish();
}

}  // namespace tolvar
