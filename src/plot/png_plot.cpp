/*
 * Turns parsed HPGL strokes and labels into pixels, the labels painted over the strokes. A stroke
 * is cut into segments; each is clipped to the picture and walked in steps of at most one pixel,
 * and the dash pattern decides whether a step leaves ink. Labels work the other way round: each
 * pixel near a character is mapped back to plotter units and looked up in the glyph. Dashes and
 * glyph cells are measured in plotter units, so they keep their proportions at any picture size.
 * The image is moved out at the end, so a Rasteriser serves for one drawing.
 */
#include "plot/png_plot.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "platform/graphics_surface.h"
#include "plot/line_type_dashes.h"
#include "plot/pen_inks.h"
#include "plot/plot_spaces.h"

namespace tolvar {
namespace {

constexpr double CharacterAdvance = 1.5;  // widths from one character to the next
constexpr int GlyphSize = 8;
constexpr int GlyphRowsAboveBaseline = 7;

struct PixelPoint {
  double x, y;
};

// Whether a dash pattern of `length` plotter units inks any part of [from, from + step).
bool Inked(std::span<const float> dashes, double length, double from, double step) {
  // A step at least as long as the pattern must touch a drawn part, and with no usable pattern or
  // length the line is solid.
  if (dashes.empty() || !(length > 0) || step >= length) return true;
  double phase = std::fmod(from, length);
  if (phase < 0) phase += length;
  double start = 0;
  for (std::size_t k = 0; k < dashes.size(); k += 2) {
    const double on0 = start, on1 = start + dashes[k] * length;
    // The phase is below length and so is the step, so the window ends before 2 x length and two
    // copies of the pattern cover it. With length 100, dashes {0.5, 0.5}, phase 90 and step 20,
    // the copy at 0..50 misses but the one at 100..150 begins before 110, so the step inks. The >=
    // lets a dot of zero length count when it lies exactly at the window's start.
    for (double repeat : {0.0, length})
      if (on0 + repeat < phase + step && on1 + repeat >= phase) return true;
    start = on1 + (k + 1 < dashes.size() ? dashes[k + 1] * length : 0);
  }
  return false;
}

class Rasteriser {
 public:
  // The page spans one pixel less than the size, so that its far edge lands on the last column:
  // 1103 / 11040 is about 0.0999 pixels per unit. Taking at least 2 keeps both scales above zero
  // for the divisions in ToPlotter.
  Rasteriser(int width, int height)
      : image_(width, height, PaperColour),
        sx_((std::max(width, 2) - 1) / double{PlotSpaces{}.plotterXMax}),
        sy_((std::max(height, 2) - 1) / double{PlotSpaces{}.plotterYMax}) {}

  RgbImage Draw(const HpglPlot& plot) {
    // Pens of 0 and below are skipped rather than drawn, because PenInk gives them the paper
    // colour, which would wipe out lines beneath them.
    for (const HpglStroke& stroke : plot.strokes)
      if (stroke.pen > 0) Stroke(stroke);
    for (const HpglLabel& label : plot.labels)
      if (label.pen > 0) Label(label);
    return std::move(image_);
  }

 private:
  // Plotter y grows upwards and image rows grow downwards, so y is flipped about the last row.
  PixelPoint ToPixel(double x, double y) const { return {x * sx_, (image_.Height() - 1) - y * sy_}; }
  PixelPoint ToPlotter(double px, double py) const { return {px / sx_, ((image_.Height() - 1) - py) / sy_}; }
  void Ink(double px, double py, Rgb ink) { image_.Set(static_cast<int>(std::lround(px)), static_cast<int>(std::lround(py)), ink); }

  void Stroke(const HpglStroke& stroke) {
    const Rgb ink = PenInk(stroke.pen);
    if (stroke.lineType == 0) {  // dots at the points only
      for (HpglPoint p : stroke.points) {
        const PixelPoint at = ToPixel(p.x, p.y);
        Ink(at.x, at.y, ink);
      }
      return;
    }
    const std::span<const float> dashes = stroke.lineType ? LineTypeDashes(*stroke.lineType) : std::span<const float>{};
    double travelled = 0;  // the pattern runs on from segment to segment
    for (std::size_t k = 1; k < stroke.points.size(); ++k) {
      const HpglPoint a = stroke.points[k - 1], b = stroke.points[k];
      // Measured in plotter units, like the pattern length, although the end points are passed on
      // in pixels.
      const double length = std::hypot(double{b.x} - a.x, double{b.y} - a.y);
      Segment(ToPixel(a.x, a.y), ToPixel(b.x, b.y), travelled, length, dashes, stroke.patternLength, ink);
      travelled += length;
    }
  }

  // The part of a segment on the picture (t from 0 at a to 1 at b), or an empty range.
  std::pair<double, double> Visible(PixelPoint a, PixelPoint b) const {
    double t0 = 0, t1 = 1;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // Each index is one edge of the box, and a point is inside it where p * t <= q. A negative p
    // means the segment enters there and raises t0; a positive p means it leaves and lowers t1.
    // The box reaches one pixel beyond the picture on the left and top. With a.x = -11 and dx =
    // 100, p is -100 and q is -10, so t0 becomes 0.1, where x is -1.
    const double p[4] = {-dx, dx, -dy, dy};
    const double q[4] = {a.x + 1, image_.Width() - a.x, a.y + 1, image_.Height() - a.y};
    for (int i = 0; i < 4; ++i) {
      // A segment parallel to this edge never crosses it: either all of it is outside, or the edge
      // sets no limit.
      if (p[i] == 0) {
        if (q[i] < 0) return {1, 0};
        continue;
      }
      const double t = q[i] / p[i];
      if (p[i] < 0) t0 = std::max(t0, t);
      else t1 = std::min(t1, t);
    }
    return {t0, t1};
  }

  void Segment(PixelPoint a, PixelPoint b, double travelled, double length, std::span<const float> dashes,
               double patternLength, Rgb ink) {
    const auto [t0, t1] = Visible(a, b);
    if (!(t0 <= t1)) return;
    const double dx = b.x - a.x, dy = b.y - a.y;
    // The longer axis sets the number of steps, so the line has no gaps: 10 visible pixels across
    // give 10 steps and 11 points. Only the visible part is counted, so a line running far off the
    // page stays cheap. The minimum of 1 avoids dividing by zero for a segment without length.
    const long steps = std::max(1L, std::lround(std::ceil(std::max(std::fabs(dx), std::fabs(dy)) * (t1 - t0))));
    const double dt = (t1 - t0) / steps;
    for (long i = 0; i <= steps; ++i) {
      const double t = t0 + i * dt;
      // t is measured from the segment's real start, not from the clipped one, so dashes keep
      // their place when a line enters the picture.
      if (Inked(dashes, patternLength, travelled + t * length, dt * length)) Ink(a.x + t * dx, a.y + t * dy, ink);
    }
  }

  void Label(const HpglLabel& label) {
    // Eight columns fill one character spacing: width 80 gives 1.5 x 80 / 8 = 15 units a column,
    // and characters start 120 units apart.
    const double column = CharacterAdvance * label.width / GlyphSize;  // plotter units per glyph column
    const double row = double{label.height} / GlyphRowsAboveBaseline;  // and per glyph row
    // Glyph divides by both sizes, so a zero, negative or NaN size ends here.
    if (!(column > 0) || !(row > 0)) return;
    const Rgb ink = PenInk(label.pen);
    for (std::size_t k = 0; k < label.text.size(); ++k) {
      const double along = k * GlyphSize * column;
      const PixelPoint origin{label.at.x + along * label.run, label.at.y + along * label.rise};
      Glyph(static_cast<unsigned char>(label.text[k]), origin, label, column, row, ink);
    }
  }

  // One character: every pixel of its cell whose centre falls on a set bit of the glyph.
  void Glyph(unsigned char ch, PixelPoint origin, const HpglLabel& label, double column, double row, Rgb ink) {
    const auto& glyph = Glyph8x8(ch);
    if (std::all_of(glyph.begin(), glyph.end(), [](std::uint8_t bits) { return bits == 0; })) return;
    // The way back from pixel to glyph cell uses plain dot products with these axes, which is
    // exact only while (run, rise) has length 1.
    const double ux = label.run, uy = label.rise, vx = -label.rise, vy = label.run;  // along, up
    double left = image_.Width(), right = -1, top = image_.Height(), bottom = -1;
    for (double a : {0.0, double{GlyphSize}})
      for (double b : {-1.0, double{GlyphRowsAboveBaseline}}) {
        const PixelPoint corner = ToPixel(origin.x + a * column * ux + b * row * vx, origin.y + a * column * uy + b * row * vy);
        left = std::min(left, corner.x), right = std::max(right, corner.x);
        top = std::min(top, corner.y), bottom = std::max(bottom, corner.y);
      }
    // A cell wholly off the picture leaves the first index above the last, so the loops do not
    // run.
    const int x0 = std::max(0, static_cast<int>(std::floor(left))), x1 = std::min(image_.Width() - 1, static_cast<int>(std::ceil(right)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top))), y1 = std::min(image_.Height() - 1, static_cast<int>(std::ceil(bottom)));
    for (int py = y0; py <= y1; ++py)
      for (int px = x0; px <= x1; ++px) {
        const PixelPoint p = ToPlotter(px, py);
        const double rx = p.x - origin.x, ry = p.y - origin.y;
        const double a = (rx * ux + ry * uy) / column, b = (rx * vx + ry * vy) / row;
        if (a < 0 || a >= GlyphSize || b < -1 || b >= GlyphRowsAboveBaseline) continue;
        // Glyph row 0 is the top one: b = 6.4 gives row 0 and b = -0.5 gives row 7, below the
        // baseline. The floor matters because a plain cast would turn -0.5 into 0 and so pick row
        // 6. The highest bit is the leftmost column.
        const int gx = static_cast<int>(a), gy = GlyphRowsAboveBaseline - 1 - static_cast<int>(std::floor(b));
        if (glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx)) image_.Set(px, py, ink);
      }
  }

  RgbImage image_;
  double sx_, sy_;  // pixels per plotter unit
};

}  // namespace

RgbImage RasterisePlot(const HpglPlot& plot, int width, int height) { return Rasteriser(width, height).Draw(plot); }

}  // namespace tolvar
