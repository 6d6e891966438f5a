/*
 * Checks how ReadHpgl turns HP-GL text into strokes and labels, from two sides. The fixture runs
 * the plotting screen afresh for each of its tests, takes the plot file it leaves and parses that,
 * so writer and reader are tested against each other. The remaining tests feed ReadHpgl short
 * texts written by hand, first well formed, then damaged, and finally seeded random ones.
 * Positions are compared in plotter units, on a page of 11040 by 7721 with y counting upward.
 */
#include "plot/hpgl_reader.h"

#include <gtest/gtest.h>

#include <cmath>
#include <random>

#include "frame/screen_fixture.h"
#include "plot/hpgl_plot.h"
#include "plot/plot_spaces.h"
#include "sample/edit_diffract.h"
#include "sample/sample_fixture.h"

namespace tolvar {

// Stands outside the unnamed namespace because GoogleTest finds PrintTo by argument-dependent
// lookup, in the namespace of HpglPoint itself.
static void PrintTo(const HpglPoint& p, std::ostream* os) { *os << "(" << p.x << ", " << p.y << ")"; }

namespace {

using Points = std::vector<HpglPoint>;

// Where a screen point lands in plotter units.
HpglPoint Plotter(double x, double y) {
  // Pixels 0 to 639 and 0 to 199 are stretched over the page and rounded to whole units: (60, 45)
  // gives 1036.62 and 1745.95, hence (1037, 1746).
  return {static_cast<float>(std::lround(x * 11040 / 639)), static_cast<float>(std::lround(y * 7721 / 199))};
}

// The Edit/Diffract screen saves its plot of three lines at 2-theta 20, 35 and 50 degrees.
class ProgramPlotFileTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    std::vector<testing::SampleLine> lines;
    // Bragg's law wants theta, so 2-theta is halved and put in radians: 20 degrees gives d =
    // 1.5406 / (2 sin 10°), about 4.44.
    for (auto [twoTheta, intensity] : {std::pair{20.0f, 50.0f}, {35.0f, 70.0f}, {50.0f, 100.0f}})
      lines.push_back({DFromTheta(1.5406f, twoTheta / 2 * DegToRad), intensity});
    testing::PutSample(session.state, 1, "TEST.DI", lines);
    testing::PutSample(session.state, 2, "TEST.DI", lines);
    Keys("5<Enter>");
    Run([&] { EditDiffract(session); });
    text = testing::FileText(*this, "TEST.HP4");
    plot = ReadHpgl(text);
  }

  // Keeps the order of the file, which the tests index by. The pointers lead into plot.strokes and
  // are good only until plot is changed.
  std::vector<const HpglStroke*> StrokesOfPen(int pen) const {
    std::vector<const HpglStroke*> found;
    for (const HpglStroke& s : plot.strokes)
      if (s.pen == pen) found.push_back(&s);
    return found;
  }
  // The match is exact, blanks included, and the first one wins. The parameter hides the member of
  // the same name; nullptr means no such label, so check before dereferencing.
  const HpglLabel* LabelWith(std::string_view text) const {
    for (const HpglLabel& l : plot.labels)
      if (l.text == text) return &l;
    return nullptr;
  }

  std::string text;
  HpglPlot plot;
};

TEST_F(ProgramPlotFileTest, AxesSticksAndGridComeBackWithTheirPensAndLineTypes) {
  ASSERT_EQ(text.substr(0, 5), "IN;\r\n");
  // The axes (screen colour 9, blue pen 4): x0 60, y0 45, 543.15 by 78.2 screen pixels.
  const auto axes = StrokesOfPen(4);
  ASSERT_EQ(axes.size(), 2u);
  EXPECT_EQ(axes[0]->points, (Points{Plotter(60, 123.2), Plotter(60, 45)}));
  // Both axes are drawn towards their common corner. Its numbers are written out here, so the
  // conversion is also pinned without Plotter.
  EXPECT_EQ(axes[1]->points, (Points{Plotter(603.15, 45), {1037, 1746}}));
  EXPECT_FALSE(axes[0]->lineType);
  // The three sticks (colour 3, cyan pen 6) on the axis 10 to 60, the 100 one up to the top.
  const auto sticks = StrokesOfPen(6);
  ASSERT_EQ(sticks.size(), 3u);
  // 50 degrees lies 40 of the axis's 50 degrees from its start: 60 + 434.52 = 494.52 pixels.
  const double x50 = 60 + 40 * 543.15 / 50;
  EXPECT_EQ(sticks[2]->points, (Points{Plotter(x50, 123.2), Plotter(x50, 45)}));
  // Nine dotted grid lines (colour 5, magenta pen 5): dots every 4 pixels of 17.28 units.
  const auto grid = StrokesOfPen(5);
  ASSERT_EQ(grid.size(), 9u);
  for (const HpglStroke* line : grid) {
    EXPECT_EQ(line->lineType, 1);
    EXPECT_NEAR(line->patternLength, 69.1, 0.1);
    EXPECT_EQ(line->points.size(), 2u);
  }
}

TEST_F(ProgramPlotFileTest, LabelsKeepTheirBlanksPlaceAndCharacterSize) {
  const HpglLabel* start = LabelWith(" 10.00");
  ASSERT_NE(start, nullptr);
  EXPECT_EQ(start->pen, 7);  // brown, screen colour 6
  // Column 7 starts at pixel 48, or 829 units. Row 21 starts at storage row 160 and its baseline
  // is glyph row 6, so y is 199 - 166 = 33 pixels, or 1280 units.
  EXPECT_EQ(start->at, (HpglPoint{829, 1280}));  // row 21, column 7
  EXPECT_FLOAT_EQ(start->width, 92);
  EXPECT_FLOAT_EQ(start->height, 129.2f);
  EXPECT_EQ(start->run, 1);
  EXPECT_EQ(start->rise, 0);
  EXPECT_NE(LabelWith("Two-Theta                         (TOLVAR98)"), nullptr);
  std::size_t lb = 0;
  // Counts the letters anywhere in the file, label texts included, so the equality needs label
  // texts free of "LB". It shows that no label was dropped or split.
  for (std::size_t at = text.find("LB"); at != std::string::npos; at = text.find("LB", at + 1)) ++lb;
  EXPECT_EQ(plot.labels.size(), lb);
}

struct StrokeCase {
  const char* name;
  std::string hpgl;
  std::vector<int> pens;        // of the strokes, in order
  Points lastPoints;            // of the last stroke
};

TEST(HpglReaderTest, PenMovesMakeStrokes) {
  // Each case starts with the pen at (0, 0). The position outlives a change of pen or line type,
  // so the second stroke of a split begins where the first ended. In the last case "e" ends the
  // number, leaving -1, while the overlong x is held to 2^30.
  const StrokeCase cases[] = {
      {"polyline", "IN;SP2;PU0,0;PD100,0,100,100;PU;", {2}, {{0, 0}, {100, 0}, {100, 100}}},
      {"relative moves", "SP1;PU10,10;PR;PD5,0,0,5;", {1}, {{10, 10}, {15, 10}, {15, 15}}},
      {"blanks and signs separate", "SP1;PU 0 0;PD10-20 +3 4;", {1}, {{0, 0}, {10, -20}, {3, 4}}},
      {"lower case, no semicolons", "sp3pu0,0pd1,1", {3}, {{0, 0}, {1, 1}}},
      {"no pen selected draws with pen 1", "PD10,10;", {1}, {{0, 0}, {10, 10}}},
      {"pen put away draws nothing", "SP1;PD1,1;SP0;PD5,5;SP;PD9,9;", {1}, {{0, 0}, {1, 1}}},
      {"PA after PR", "SP1;PR;PU5,5;PA;PD1,1;", {1}, {{5, 5}, {1, 1}}},
      {"a pen change splits", "SP1;PD1,0;SP2;PD2,0;", {1, 2}, {{1, 0}, {2, 0}}},
      {"a line type splits", "SP1;PD1,0;LT2;PD2,0;", {1, 1}, {{1, 0}, {2, 0}}},
      {"the same point twice is a dot", "SP1;PU7,7;PD7,7;", {1}, {{7, 7}, {7, 7}}},
      {"an odd number is left out", "SP1;PD1,2,3;", {1}, {{0, 0}, {1, 2}}},
      {"a number that is none is left out", "SP1;PD1.2.3,4,5;", {1}, {{0, 0}, {4, 5}}},
      {"device control skipped", "\x1b.@;1:\x1b.I81;;17:SP1;PD3,3;", {1}, {{0, 0}, {3, 3}}},
      {"encoded polyline skipped", "SP1;PE<=?A_b~;PD3,3;", {1}, {{0, 0}, {3, 3}}},
      {"huge numbers held to the plotter's range", "SP1;PD99999999999999999999,-1e5;", {1},
       {{0, 0}, {1073741824.0f, -1}}},
  };
  for (const StrokeCase& c : cases) {
    const HpglPlot plot = ReadHpgl(c.hpgl);
    std::vector<int> pens;
    for (const HpglStroke& s : plot.strokes) pens.push_back(s.pen);
    EXPECT_EQ(pens, c.pens) << c.name;
    // A failed EXPECT_EQ does not stop the test, and back() on an empty vector is undefined.
    if (!plot.strokes.empty()) {
      EXPECT_EQ(plot.strokes.back().points, c.lastPoints) << c.name;
    }
  }
}

TEST(HpglReaderTest, LineTypesKeepTheirPatternLength) {
  const HpglPlot plot = ReadHpgl("IN;SP1;LT2,5;PD1,1;LT3;PD2,2;LT;PD3,3;IP0,0,300,400;LT1,10;PD4,4;LT99;PD5,5;");
  // LT99 leaves the type as it was but still ends the stroke, which makes the fifth one.
  ASSERT_EQ(plot.strokes.size(), 5u);
  const float diagonal = std::hypot(11040.0f, 7721.0f);
  EXPECT_EQ(plot.strokes[0].lineType, 2);
  // The length is a percentage of the P1-P2 diagonal, by default that of the page: 5 % of about
  // 13472 is 673.6 units.
  EXPECT_FLOAT_EQ(plot.strokes[0].patternLength, 0.05f * diagonal);
  EXPECT_EQ(plot.strokes[1].lineType, 3);  // the length stays
  EXPECT_FLOAT_EQ(plot.strokes[1].patternLength, 0.05f * diagonal);
  EXPECT_FALSE(plot.strokes[2].lineType);
  // IP moves P1 and P2 to a 300 by 400 rectangle with a diagonal of 500.
  EXPECT_FLOAT_EQ(plot.strokes[3].patternLength, 50);  // 10 % of P1-P2
  EXPECT_EQ(plot.strokes[4].lineType, 1);              // no type 99: unchanged
}

TEST(HpglReaderTest, LabelsFollowTheTextStateAndMoveThePen) {
  const HpglPlot plot = ReadHpgl(
      "IN;SP3;SI0.1,0.2;PU100,1000;LBab\x03LBc\x03"  // the second label goes on after the first
      "PU100,500;LBx\r\ny\x03"                       // carriage return and line feed
      "DT*;PU0,0;DI0,1;LBup*DT;LBz\x03"              // own terminator, text upward
      "SR1,2;PU0,0;LBr\x03SP0;LBgone\x03");
  // The line break makes two labels, "x" and "y", and the text after SP0 makes none.
  ASSERT_EQ(plot.labels.size(), 7u);
  EXPECT_EQ(plot.labels[0].text, "ab");
  EXPECT_EQ(plot.labels[0].at, (HpglPoint{100, 1000}));
  // SI is in centimetres, at 400 plotter units each: 0.1 gives 40 and 0.2 gives 80.
  EXPECT_FLOAT_EQ(plot.labels[0].width, 40);
  EXPECT_FLOAT_EQ(plot.labels[0].height, 80);
  EXPECT_EQ(plot.labels[1].at, (HpglPoint{220, 1000}));  // two characters of 1.5 x 40 on
  EXPECT_EQ(plot.labels[3].text, "y");
  EXPECT_EQ(plot.labels[3].at, (HpglPoint{100, 340}));  // back to 100, down two heights
  EXPECT_EQ(plot.labels[4].text, "up");
  EXPECT_EQ(plot.labels[4].run, 0);
  EXPECT_EQ(plot.labels[4].rise, 1);
  EXPECT_EQ(plot.labels[5].text, "z");
  // DT without a character brings back the \x03 terminator. The upward "up" moved the pen 2 x 1.5
  // x 40 = 120 units along y.
  EXPECT_EQ(plot.labels[5].at, (HpglPoint{0, 120}));
  EXPECT_FLOAT_EQ(plot.labels[6].width, 110.4f);  // 1 % and 2 % of the page
  EXPECT_FLOAT_EQ(plot.labels[6].height, 154.42f);
}

struct BadCase {
  const char* name;
  std::string hpgl;
  std::size_t strokes, labels;
};

TEST(HpglReaderTest, BadInputIsReadAsFarAsItGoes) {
  // The texts holding a NUL are given their length, since a plain literal would end at the first
  // one. A lone coordinate makes no point, and a stroke needs two points, so "PD1e5,2;" draws
  // nothing. An unterminated label still counts.
  const BadCase cases[] = {
      {"empty", "", 0, 0},
      {"a lone letter", "P", 0, 0},
      {"a cut instruction", "SP1;PD", 0, 0},
      {"a cut number", "SP1;PD10,", 0, 0},
      {"an unterminated label", "SP1;LBno end", 0, 1},
      {"a label of controls only", "SP1;LB\x01\x02\x03", 0, 0},
      {"binary", std::string("\x00\xff\x80PD\x00\x01", 7), 0, 0},
      {"a letter ends a number: PD 1, odd", "SP1;PD1e5,2;", 0, 0},
      {"a negative pen", "SP-5;PD1,1;", 0, 0},
      {"a letter ends a number: SP 1", "SP1e300;PD1,1;", 1, 0},
      {"a huge pen is the last", "SP1000;PD1,1;", 1, 0},
      {"a terminator at the end", "DT", 0, 0},
      {"a NUL terminator is refused", std::string("SP1;DT\0;LBa\x03", 12), 0, 1},
      {"unknown instructions", "ZZ1,2;XY;CI500;AA0,0,90;SP1;PD1,1;", 1, 0},
      {"signs only", "SP1;PD+-,-+;", 0, 0},
      {"zero character size", "SP1;SI0,0;LBa\x03", 0, 1},
  };
  for (const BadCase& c : cases) {
    const HpglPlot plot = ReadHpgl(c.hpgl);
    EXPECT_EQ(plot.strokes.size(), c.strokes) << c.name;
    EXPECT_EQ(plot.labels.size(), c.labels) << c.name;
  }
}

// Random runs of HPGL's own characters: whatever comes, every stroke has two points and a pen,
// and every coordinate is a finite number within the plotter's range.
TEST(HpglReaderTest, RandomInstructionSoupKeepsItsPromises) {
  const std::string alphabet = "PUDARSLTBINFCEGW0123456789.,;+- \x03\r\n*";
  // With a fixed seed and plain remainders, whose results the standard settles, the same 300 texts
  // come up on every run and platform.
  std::mt19937 random(7);
  for (int run = 0; run < 300; ++run) {
    std::string text;
    const int length = static_cast<int>(random() % 200);
    for (int k = 0; k < length; ++k) text += alphabet[random() % alphabet.size()];
    const HpglPlot plot = ReadHpgl(text);
    for (const HpglStroke& s : plot.strokes) {
      ASSERT_GE(s.points.size(), 2u) << text;
      ASSERT_GT(s.pen, 0) << text;
      // Comparing with <= also catches NaN and infinity, as both make it false.
      for (HpglPoint p : s.points) ASSERT_TRUE(std::fabs(p.x) <= 1073741824.0f && std::fabs(p.y) <= 1073741824.0f) << text;
    }
    for (const HpglLabel& l : plot.labels) {
      ASSERT_FALSE(l.text.empty()) << text;
      ASSERT_TRUE(std::isfinite(l.run) && std::isfinite(l.rise) && std::isfinite(l.width)) << text;
    }
  }
}

}  // namespace
}  // namespace tolvar
