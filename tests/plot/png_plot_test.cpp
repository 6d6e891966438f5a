#include "plot/png_plot.h"

#include <gtest/gtest.h>

#include <cmath>

#include "platform/graphics_surface.h"
#include "plot/pen_inks.h"

namespace tolvar {
namespace {

// The pixel of a plotter point on the 1104 x 772 picture.
int Column(double x) { return static_cast<int>(std::lround(x * 1103 / 11040)); }
int Row(double y) { return static_cast<int>(std::lround(771 - y * 771 / 7721)); }

int InkedInRow(const RgbImage& image, int row, Rgb ink) {
  int count = 0;
  for (int x = 0; x < image.Width(); ++x) count += image.At(x, row) == ink;
  return count;
}

TEST(PngPlotTest, SolidStrokesLandOnTheirPixels) {
  HpglPlot plot;
  plot.strokes.push_back({4, std::nullopt, 0, {{1037, 1746}, {10421, 1746}, {10421, 4780}}});
  const RgbImage image = RasterisePlot(plot);
  ASSERT_EQ(image.Width(), 1104);
  ASSERT_EQ(image.Height(), 772);
  EXPECT_EQ(image.At(500, Row(1746)), PenInk(4));
  EXPECT_EQ(image.At(500, Row(1746) - 2), PaperColour);
  EXPECT_EQ(image.At(Column(10421), Row(3000)), PenInk(4));
  EXPECT_EQ(InkedInRow(image, Row(1746), PenInk(4)), Column(10421) - Column(1037) + 1);

  plot.strokes = {{1, std::nullopt, 0, {{0, 0}, {11040, 7721}}}};
  const RgbImage diagonal = RasterisePlot(plot);
  EXPECT_EQ(diagonal.At(0, 771), PenInk(1));  // the corners of the page
  EXPECT_EQ(diagonal.At(1103, 0), PenInk(1));
}

TEST(PngPlotTest, LineTypesDashAlongTheWholeStroke) {
  HpglPlot plot;
  // Dots every 69.1 units (6.9 pixels), across the page in two segments.
  plot.strokes.push_back({5, 1, 69.1f, {{0, 3000}, {5000, 3000}, {11040, 3000}}});
  // Half dashes of 500 units: 25 pixels drawn, 25 left.
  plot.strokes.push_back({2, 2, 1000, {{0, 6000}, {11040, 6000}}});
  const RgbImage image = RasterisePlot(plot);
  const int dots = InkedInRow(image, Row(3000), PenInk(5));
  EXPECT_GE(dots, 155);
  EXPECT_LE(dots, 162);
  const int dashed = InkedInRow(image, Row(6000), PenInk(2));
  EXPECT_NEAR(dashed, 560, 12);  // 11 dashes of 50 pixels and their ends
  EXPECT_EQ(image.At(10, Row(6000)), PenInk(2));
  EXPECT_EQ(image.At(60, Row(6000)), PaperColour);
}

TEST(PngPlotTest, FarOffStrokesAreClippedQuicklyAndPenZeroDrawsNothing) {
  HpglPlot plot;
  plot.strokes.push_back({3, 2, 50, {{-1e9f, 3860}, {1e9f, 3860}}});
  plot.strokes.push_back({3, std::nullopt, 0, {{-5e8f, -5e8f}, {-4e8f, 1e9f}}});
  plot.strokes.push_back({0, std::nullopt, 0, {{0, 100}, {11040, 100}}});
  plot.labels.push_back({0, {100, 100}, "XXXX", 92, 129, 1, 0});
  const RgbImage image = RasterisePlot(plot);
  EXPECT_GT(InkedInRow(image, Row(3860), PenInk(3)), 400);
  for (int row : {Row(100), Row(100) - 5}) EXPECT_EQ(InkedInRow(image, row, PenInk(1)), 0);
}

TEST(PngPlotTest, LabelsAreGlyphsInTheirCharacterCells) {
  HpglPlot plot;
  // One character: a cell 1.5 x 92 = 138 units (13.8 pixels) wide, 129.2 units high above the
  // baseline at y 1000 and one glyph row below it.
  plot.labels.push_back({2, {1000, 1000}, "F", 92, 129.2f, 1, 0});
  const RgbImage image = RasterisePlot(plot);
  int inside = 0, outside = 0;
  for (int y = 0; y < image.Height(); ++y)
    for (int x = 0; x < image.Width(); ++x) {
      if (image.At(x, y) != PenInk(2)) continue;
      const bool inCell = x >= Column(1000) - 1 && x <= Column(1138) + 1 && y >= Row(1129.2) - 1 && y <= Row(1000 - 18.5) + 1;
      ++(inCell ? inside : outside);
    }
  EXPECT_GT(inside, 30);
  EXPECT_EQ(outside, 0);
  // Each glyph cell (17.25 x 18.46 units, 1.7 x 1.8 pixels) is ink just where the font's bit is
  // set: glyph row 0 at the top, row 7 under the baseline, bit 7 at the left.
  const auto& glyph = Glyph8x8('F');
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      const double x = 1000 + (gx + 0.5) * 138 / 8, y = 1000 + (6 - gy + 0.5) * 129.2 / 7;
      const bool set = glyph[static_cast<std::size_t>(gy)] & (0x80 >> gx);
      EXPECT_EQ(image.At(Column(x), Row(y)), set ? PenInk(2) : PaperColour) << gx << "," << gy;
    }
}

}  // namespace
}  // namespace tolvar
