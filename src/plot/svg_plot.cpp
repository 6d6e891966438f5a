/*
 * Builds an SVG document in one string from parsed strokes and labels. Coordinates stay in plotter
 * units, which the viewBox scales to millimetres; y is flipped because SVG counts it downwards.
 * The strokes share one group with the pen width and round caps, and the labels follow in a second
 * group, so text lies over lines. The string is moved out at the end, so a writer serves for one
 * plot.
 */
#include "plot/svg_plot.h"

#include <algorithm>
#include <charconv>
#include <iterator>
#include <utility>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "platform/cp437.h"
#include "plot/line_type_dashes.h"
#include "plot/pen_inks.h"
#include "plot/plot_spaces.h"

namespace tolvar {
namespace {

constexpr float PenWidth = 12;           // 0.3 mm, a fine plotter pen
constexpr float CharacterAdvance = 1.5f; // widths from one character to the next
constexpr float CapHeightPerEm = 0.7f;   // of a monospace font

// std::to_chars ignores the locale, so the decimal mark is a point everywhere. Narrowing to float
// drops the noise of widened values: 0.1f x 100 in double is slightly above 10 but is written as
// "10".
std::string Number(double v) {
  char text[32];
  auto [end, ec] = std::to_chars(text, text + sizeof text, static_cast<float>(v));
  return ec == std::errc() ? std::string(text, end) : std::string("0");
}

std::string Hex(Rgb c) {
  // Exactly enough for '#', six hex digits and the closing zero.
  char text[8];
  std::snprintf(text, sizeof text, "#%02x%02x%02x", c.r, c.g, c.b);
  return text;
}

class SvgWriter {
 public:
  // Uses the default page rather than sizes stored in a session, so the result depends on the plot
  // alone.
  SvgWriter() : page_(PlotSpaces{}) {}

  std::string Write(const HpglPlot& plot) {
    const std::string w = Number(page_.plotterXMax), h = Number(page_.plotterYMax);
    out_ += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    // At 0.025 mm a unit, 11040 units make a page 276 mm wide.
    out_ += "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + Number(page_.plotterXMax * 0.025) + "mm\" height=\"" +
            Number(page_.plotterYMax * 0.025) + "mm\" viewBox=\"0 0 " + w + " " + h + "\">\n";
    out_ += "<rect width=\"" + w + "\" height=\"" + h + "\" fill=\"" + Hex(PaperColour) + "\"/>\n";
    out_ += "<g fill=\"none\" stroke-width=\"" + Number(PenWidth) + "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const HpglStroke& stroke : plot.strokes) Stroke(stroke);
    out_ += "</g>\n<g font-family=\"monospace\">\n";
    for (const HpglLabel& label : plot.labels) Label(label);
    out_ += "</g>\n</svg>\n";
    return std::move(out_);
  }

 private:
  std::string Point(HpglPoint p) const { return Number(p.x) + " " + Number(page_.plotterYMax - double{p.y}); }

  void Stroke(const HpglStroke& stroke) {
    if (stroke.pen <= 0 || stroke.points.size() < 2) return;
    std::string path;
    // An empty line type does not compare equal to 0, so a stroke without one is drawn as a solid
    // line, not as dots.
    const bool dotsOnly = stroke.lineType == 0;
    for (std::size_t k = 0; k < stroke.points.size(); ++k) {
      // "h0" draws a line of no length, which the group's round caps turn into a dot as wide as
      // the pen.
      if (dotsOnly) path += (k ? " M" : "M") + Point(stroke.points[k]) + "h0";
      else path += (k ? "L" : "M") + Point(stroke.points[k]);
    }
    out_ += "<path d=\"" + path + "\" stroke=\"" + Hex(PenInk(stroke.pen)) + "\"" + DashArray(stroke) + "/>\n";
  }

  // Scales the fractions by the pattern length: type 2 with length 400 gives "200 200". A part of
  // length 0 shows as a dot through the round caps. Without a pattern the attribute is left out
  // and the line is solid.
  static std::string DashArray(const HpglStroke& stroke) {
    if (!stroke.lineType) return {};
    std::string dashes;
    for (float part : LineTypeDashes(*stroke.lineType))
      dashes += (dashes.empty() ? "" : " ") + Number(double{part} * stroke.patternLength);
    return dashes.empty() ? std::string() : " stroke-dasharray=\"" + dashes + "\"";
  }

  void Label(const HpglLabel& label) {
    if (label.pen <= 0) return;
    // Blanks at the ends become a shift of the start: a viewer would collapse them.
    const std::size_t first = label.text.find_first_not_of(' ');
    if (first == std::string::npos) return;
    const std::size_t last = label.text.find_last_not_of(' ');
    const double advance = double{CharacterAdvance} * label.width;
    // Two leading blanks at width 100 move the start by 2 x 1.5 x 100 = 300 units along the
    // writing direction.
    const double shift = first * advance;
    const double x = label.at.x + shift * label.run, y = page_.plotterYMax - (label.at.y + shift * label.rise);
    const std::size_t count = last - first + 1;
    // The font size is the full em, so the capital height is divided by 0.7: a height of 140 asks
    // for size 200. textLength makes the viewer space the characters to the plotter's advance,
    // whatever monospace font it has.
    std::string text = "<text x=\"" + Number(x) + "\" y=\"" + Number(y) + "\" font-size=\"" +
                       Number(label.height / CapHeightPerEm) + "\" textLength=\"" + Number(count * advance) +
                       "\" lengthAdjust=\"spacing\" xml:space=\"preserve\" fill=\"" + Hex(PenInk(label.pen)) + "\"";
    // Testing run as well catches upside-down text, where rise is 0 but run is negative. Plotter
    // angles turn anticlockwise and SVG's clockwise, hence the minus: run 0 and rise 1 give
    // rotate(-90) about the label's own start.
    if (label.rise != 0 || label.run <= 0) {
      const double degrees = std::atan2(double{label.rise}, double{label.run}) * 180 / std::numbers::pi;
      text += " transform=\"rotate(" + Number(-degrees) + " " + Number(x) + " " + Number(y) + ")\"";
    }
    out_ += text + ">" + Escaped(std::string_view(label.text).substr(first, count)) + "</text>\n";
  }

  // Works byte by byte on the input, so the '&' of an entity just written is not escaped again.
  // Other printable bytes are read as code page 437 and written as UTF-8.
  static std::string Escaped(std::string_view text) {
    static constexpr std::pair<char, std::string_view> Entities[] = {
        {'&', "&amp;"}, {'<', "&lt;"}, {'>', "&gt;"}, {'"', "&quot;"}, {'\'', "&apos;"}};
    std::string out;
    for (char c : text) {
      const unsigned char byte = static_cast<unsigned char>(c);
      const auto entity = std::find_if(std::begin(Entities), std::end(Entities), [c](const auto& e) { return e.first == c; });
      if (entity != std::end(Entities)) out += entity->second;
      else if (byte < 0x20 || byte == 0x7f) out += '?';  // no XML form
      else out += Utf8(Cp437ToUnicode(byte));
    }
    return out;
  }

  // Writes one to three bytes, which covers code points up to U+FFFF; for example U+00E9 becomes
  // C3 A9.
  static std::string Utf8(char32_t c) {
    std::string out;
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
    return out;
  }

  PlotSpaces page_;
  std::string out_;
};

}  // namespace

std::string SvgText(const HpglPlot& plot) { return SvgWriter().Write(plot); }

}  // namespace tolvar
