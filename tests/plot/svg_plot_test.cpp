/*
 * Checks the SVG text made from small hand-built plots by searching it for exact pieces. Stroke
 * and Label fill in the fields a test does not care about, so each case shows only what it varies:
 * pen, line type, points, text or direction. Expected y values are 7721 minus the plotter's y,
 * because SVG counts downwards.
 */
#include "plot/svg_plot.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

HpglStroke Stroke(int pen, std::vector<HpglPoint> points, std::optional<int> lineType = std::nullopt) {
  return {pen, lineType, 100, std::move(points)};
}

// Run and rise give the writing direction: 1, 0 is level and 0, 1 is straight up.
HpglLabel Label(std::string text, HpglPoint at, float run = 1, float rise = 0) {
  return {7, at, std::move(text), 40, 70, run, rise};
}

bool Has(const std::string& svg, const std::string& piece) { return svg.find(piece) != std::string::npos; }

TEST(SvgPlotTest, ThePageIsThePlotterSpaceOnWhitePaper) {
  const std::string svg = SvgText({});
  EXPECT_EQ(svg.substr(0, 38), "<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
  // A plotter unit is 0.025 mm: 11040 x 0.025 = 276 and 7721 x 0.025 = 193.025.
  EXPECT_TRUE(Has(svg, "width=\"276mm\" height=\"193.025mm\" viewBox=\"0 0 11040 7721\"")) << svg;
  EXPECT_TRUE(Has(svg, "<rect width=\"11040\" height=\"7721\" fill=\"#ffffff\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "</svg>\n"));
}

TEST(SvgPlotTest, StrokesArePathsTurnedDownInTheirPensInk) {
  HpglPlot plot;
  plot.strokes = {Stroke(2, {{0, 0}, {100.5f, 7721}, {200, 7000}}),
                  Stroke(6, {{1, 2}, {3, 4}}, 2),
                  Stroke(9, {{5, 5}, {6, 6}}, 0),
                  Stroke(0, {{7, 7}, {8, 8}})};
  const std::string svg = SvgText(plot);
  EXPECT_TRUE(Has(svg, "<path d=\"M0 7721L100.5 0L200 721\" stroke=\"#d00000\"/>")) << svg;
  EXPECT_TRUE(Has(svg, "<path d=\"M1 7719L3 7717\" stroke=\"#00a0a0\" stroke-dasharray=\"50 50\"/>")) << svg;
  // Line type 0 is dots at the points; pen 9 is pen 1 again.
  EXPECT_TRUE(Has(svg, "<path d=\"M5 7716h0 M6 7715h0\" stroke=\"#000000\"/>")) << svg;
  EXPECT_FALSE(Has(svg, "M7 ")) << "pen 0 draws nothing";
}

TEST(SvgPlotTest, LabelsAreEscapedTextsOnThePlottersCharacterSpacing) {
  HpglPlot plot;
  plot.labels = {Label(" a<b&\"c' ", {100, 200}), Label("up", {10, 20}, 0, 1), Label("\x82t\x7f", {0, 0}),
                 Label("   ", {0, 0})};
  const std::string svg = SvgText(plot);
  // The leading blank moves the start one spacing (1.5 x 40) on; the trailing one is dropped.
  EXPECT_TRUE(Has(svg, "<text x=\"160\" y=\"7521\" font-size=\"100\" textLength=\"420\" lengthAdjust=\"spacing\" "
                       "xml:space=\"preserve\" fill=\"#8b4513\">a&lt;b&amp;&quot;c&apos;</text>"))
      << svg;
  // Upward writing turns by -90 degrees about the label's own start, 10 and 7721 - 20 = 7701.
  EXPECT_TRUE(Has(svg, "transform=\"rotate(-90 10 7701)\">up</text>")) << svg;
  EXPECT_TRUE(Has(svg, ">\xC3\xA9t?</text>")) << "code page 437 as UTF-8, a control as ?\n" << svg;
  std::size_t texts = 0;
  for (std::size_t at = svg.find("<text"); at != std::string::npos; at = svg.find("<text", at + 1)) ++texts;
  // Four labels went in; the one of blanks alone yields no text element. In the first, 7
  // characters remain, hence the length 7 x 60 = 420, with an escape counted as one character.
  EXPECT_EQ(texts, 3u);
}

}  // namespace
}  // namespace tolvar
