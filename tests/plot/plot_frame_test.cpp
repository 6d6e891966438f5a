#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "platform/console.h"
#include "platform/symbol_art_source.h"
#include "plot/axis_range.h"
#include "plot/draw_panel.h"
#include "plot/draw_stick.h"
#include "plot/plot_canvas.h"
#include "plot/plot_panel.h"
#include "plot/step_line_cursor.h"

namespace tolvar {
namespace {

TEST(AxisRangeTest, WholeDecadesAndWholeAngstroms) {
  struct Case {
    int unit;
    float smallest, largest, axisMin, axisMax;
  };
  const Case cases[] = {
      {TwoThetaUnit, 23.5f, 78.2f, 20, 80},
      {TwoThetaUnit, 20.0f, 80.0f, 10, 90},      // both ends on a decade get a decade of room
      {TwoThetaUnit, 5.3f, 44.0f, 0, 50},
      {TwoThetaUnit, 10.0f, 12.0f, 0, 20},       // k - 1 = 0
      {TwoThetaUnit, 20.00005f, 35.0f, 10, 40},  // within 0.0001 degrees of the decade
      {TwoThetaUnit, 20.0002f, 35.0f, 20, 40},
      {TwoThetaUnit, 9.99f, 9.99f, 0, 10},
      {DSpacingUnit, 1.2f, 8.6f, 1, 9},
      {DSpacingUnit, 1.0f, 9.0f, 1, 9},          // a whole largest d is the end itself
      {DSpacingUnit, 3.0f, 3.0f, 3, 4},          // never an axis of length 0
  };
  for (const Case& c : cases) {
    const AxisEnds ends = AxisRange(c.unit, c.smallest, c.largest);
    EXPECT_EQ(ends.axisMin, c.axisMin) << c.smallest << ".." << c.largest;
    EXPECT_EQ(ends.axisMax, c.axisMax) << c.smallest << ".." << c.largest;
  }
}

TEST(PlotPanelTest, ScalesAndLabelRowsOfEachScreen) {
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  EXPECT_FLOAT_EQ(p.xLength, 543.15f);
  EXPECT_FLOAT_EQ(p.yLength, 78.2f);
  EXPECT_FLOAT_EQ(p.tickLength, 2.125f);
  EXPECT_EQ(p.xTicks, 80);
  EXPECT_EQ(p.xStep, 1);
  EXPECT_FLOAT_EQ(p.xScale, 543.15f / 80);
  const PlotPanel d = MakePlotPanel(EditDiffractPlace, DSpacingUnit, 1, 9);
  EXPECT_EQ(d.xTicks, 80);
  EXPECT_FLOAT_EQ(d.xStep, 0.1f);

  EXPECT_EQ(labelRow(p), 21);
  EXPECT_EQ(labelRow(MakePlotPanel(MatchLowerPlace, TwoThetaUnit, 10, 90)), 20);
  EXPECT_EQ(labelRow(MakePlotPanel(SmBottomPlace, TwoThetaUnit, 10, 90)), 22);
  // Each upper panel starts where the one below ends.
  const PlotPanel lower = MakePlotPanel(MatchLowerPlace, TwoThetaUnit, 10, 90);
  EXPECT_EQ(lower.y0 + lower.yLength, MatchUpperPlace.y0);
  EXPECT_EQ(SmBottomPlace.y0 + lower.yLength, SmMiddlePlace.y0);
  EXPECT_EQ(SmMiddlePlace.y0 + lower.yLength, SmTopPlace.y0);
  EXPECT_EQ(LabelColumn(60), 7);
  EXPECT_EQ(LabelColumn(70), 8);
}

// A console in graphics mode; storage rows count from the top (row = 199 - y).
class PlotFrameTest : public ::testing::Test {
 protected:
  std::unique_ptr<Console> owned = std::make_unique<Console>();
  Console& console = *owned;
  PlotCanvas canvas{console};

  void SetUp() override { console.SetGraphicsMode(true); }

  int Pixel(int x, int row) const { return console.Graphics().PixelAt(x, row); }

  std::vector<int> ColumnsOf(int row, int colour) const {
    std::vector<int> columns;
    for (int x = 0; x < GraphicsSurface::Width; ++x)
      if (Pixel(x, row) == colour) columns.push_back(x);
    return columns;
  }

  int CountColour(int colour) const {
    int count = 0;
    for (int row = 0; row < GraphicsSurface::Height; ++row) count += static_cast<int>(ColumnsOf(row, colour).size());
    return count;
  }

  // 80 blanks with the texts placed at their columns.
  static std::string Row(std::vector<std::pair<int, std::string>> texts) {
    std::string row(80, ' ');
    for (const auto& [col, text] : texts) row.replace(static_cast<std::size_t>(col - 1), text.size(), text);
    return row;
  }
};

constexpr int TickColour = 12;

TEST_F(PlotFrameTest, TwoThetaAxisFrom10To90OfTheEditScreen) {
  const AxisEnds ends = AxisRange(TwoThetaUnit, 20.0f, 80.0f);
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, ends.axisMin, ends.axisMax);
  EXPECT_EQ(DrawPanel(canvas, p, EditDiffractStyle(TwoThetaUnit), 1.5406f), 8);

  // The axis lies on y 45 (row 154); short ticks reach y 42.875 (row 156), long ones y 40.75 (row 158).
  const std::vector<int> ticks = ColumnsOf(156, TickColour);
  ASSERT_EQ(ticks.size(), 81u);
  EXPECT_EQ(ticks.front(), 60);
  EXPECT_EQ(ticks[10], 128);
  EXPECT_EQ(ticks.back(), 603);
  const std::vector<int> longTicks = {128, 196, 264, 332, 399, 467, 535, 603};
  EXPECT_EQ(ColumnsOf(157, TickColour), longTicks);
  EXPECT_EQ(ColumnsOf(158, TickColour), longTicks);
  EXPECT_TRUE(ColumnsOf(159, TickColour).empty());
  // The axes: along row 154 between the ticks, and up column 60 to y 123.2 (row 76).
  EXPECT_EQ(Pixel(100, 154), 9);
  EXPECT_EQ(Pixel(60, 80), 9);
  EXPECT_EQ(Pixel(60, 75), 0);

  EXPECT_EQ(console.RowText(21), Row({{7, " 10.00"}, {15, " 20.00"}, {24, " 30.00"}, {32, " 40.00"}, {41, " 50.00"},
                                      {49, " 60.00"}, {58, " 70.00"}, {66, " 80.00"}, {75, " 90.00"}}));
  EXPECT_EQ(console.At(21, 16).fg, 6);
  EXPECT_EQ(console.At(21, 8).fg, 6);
  EXPECT_EQ(console.RowText(22), std::string(80, ' '));  // no d-spacing row on this screen
}

TEST_F(PlotFrameTest, EditScreenIntensityLabelsTicksAndDottedGrid) {
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  DrawPanel(canvas, p, EditDiffractStyle(TwoThetaUnit), 1.5406f);
  for (int v = 0; v <= 100; v += 10) {
    const std::string label = std::to_string(v);
    if (v == 50) continue;
    EXPECT_EQ(console.RowText(20 - v / 10).substr(0, 6), "   " + std::string(3 - label.size(), ' ') + label);
  }
  EXPECT_EQ(console.At(10, 4).fg, 6);
  EXPECT_EQ(console.RowText(15).substr(0, 6), "Int.50");  // the word is written over the label's blank
  EXPECT_EQ(console.At(15, 1).fg, 13);

  // Intensity ticks cross the axis from x 57.875 to 62.125: columns 58..62, at y 45 + k x 7.82.
  EXPECT_EQ(ColumnsOf(76, TickColour), (std::vector<int>{58, 59, 60, 61, 62}));  // y 123.2, the top

  // Grid line at 10: y 52.82, row 146; one dot in four from x 60 to 603, drawn over the tick.
  std::vector<int> dots;
  for (int x = 60; x <= 600; x += 4) dots.push_back(x);
  EXPECT_EQ(ColumnsOf(146, 5), dots);
  EXPECT_EQ(Pixel(61, 146), TickColour);
  EXPECT_EQ(ColumnsOf(115, 5), dots);  // grid line at 50: y 84.1
  int gridRows = 0;
  for (int row = 0; row < GraphicsSurface::Height; ++row) gridRows += !ColumnsOf(row, 5).empty();
  EXPECT_EQ(gridRows, 9);
}

TEST_F(PlotFrameTest, AxisFromZeroHasNoDSpacingUnderTheStartLabel) {
  const AxisEnds ends = AxisRange(TwoThetaUnit, 5.3f, 44.0f);
  const PlotPanel p = MakePlotPanel(MatchLowerPlace, TwoThetaUnit, ends.axisMin, ends.axisMax);
  EXPECT_EQ(DrawPanel(canvas, p, MatchLowerStyle(false), 1.5406f), 5);
  EXPECT_EQ(console.RowText(20),
            Row({{8, "  0.0"}, {22, " 10.0"}, {35, " 20.0"}, {49, " 30.0"}, {62, " 40.0"}, {76, " 50.0"}}));
  EXPECT_EQ(console.RowText(21), Row({{22, " 8.84"}, {35, " 4.44"}, {49, " 2.98"}, {62, " 2.25"}, {76, " 1.82"}}));
  EXPECT_EQ(console.At(21, 23).fg, 6);
  EXPECT_EQ(CountColour(5), 0);  // no grid in the normal view
  // The lower panel's axis lies on y 55 (row 144); its long ticks reach y 50.75 (row 148).
  EXPECT_EQ(ColumnsOf(148, TickColour).size(), 5u);
  EXPECT_EQ(ColumnsOf(147, TickColour).size(), 5u);
  EXPECT_EQ(ColumnsOf(146, TickColour).size(), 51u);
}

TEST_F(PlotFrameTest, DSpacingRowUnderAStartLabelAboveZero) {
  const PlotPanel p = MakePlotPanel(MatchLowerPlace, TwoThetaUnit, 10, 90);
  DrawPanel(canvas, p, MatchLowerStyle(true), 1.5406f);
  EXPECT_EQ(console.RowText(21).substr(7, 5), " 8.84");
  EXPECT_EQ(console.RowText(20).substr(7, 5), " 10.0");
  // The scaled view has grid lines; y 55 + 50 x 0.51 = 80.5 is row 118.5, rounded to the even row.
  EXPECT_FALSE(ColumnsOf(118, 5).empty());
  EXPECT_TRUE(ColumnsOf(119, 5).empty());
}

TEST_F(PlotFrameTest, DSpacingAxisHas80TicksOfATenthAngstrom) {
  const AxisEnds ends = AxisRange(DSpacingUnit, 1.2f, 8.6f);
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, DSpacingUnit, ends.axisMin, ends.axisMax);
  EXPECT_EQ(DrawPanel(canvas, p, EditDiffractStyle(DSpacingUnit), 1.5406f), 8);
  EXPECT_EQ(ColumnsOf(156, TickColour).size(), 81u);
  EXPECT_EQ(ColumnsOf(158, TickColour), (std::vector<int>{128, 196, 264, 332, 399, 467, 535, 603}));
  EXPECT_EQ(console.RowText(21), Row({{7, "  1.00"}, {15, " 2.00"}, {24, " 3.00"}, {32, " 4.00"}, {41, " 5.00"},
                                      {49, " 6.00"}, {58, " 7.00"}, {66, " 8.00"}, {75, " 9.00"}}));
}

TEST_F(PlotFrameTest, ZoomedAxisOfPartStepsGetsOneTickBeyondItsEnd) {
  // 35.5 tick intervals: ticks 0 to 36, the last beyond the axis end at x 603.
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 45.5f);
  EXPECT_EQ(DrawPanel(canvas, p, EditDiffractStyle(TwoThetaUnit), 1.5406f), 3);
  const std::vector<int> ticks = ColumnsOf(156, TickColour);
  ASSERT_EQ(ticks.size(), 37u);
  EXPECT_EQ(ticks.back(), static_cast<int>(std::lround(60 + 36 * 543.15 / 35.5)));
}

TEST_F(PlotFrameTest, ALabelAtTheRightEdgeIsCutNotWrapped) {
  // 9.5 intervals: the tick at 10 stands beyond the axis end, its label at column 78.
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 19.5f);
  EXPECT_EQ(DrawPanel(canvas, p, EditDiffractStyle(TwoThetaUnit), 1.5406f), 1);
  EXPECT_EQ(console.RowText(21).substr(77), " 20");
  EXPECT_EQ(console.RowText(22), std::string(80, ' '));
}

// On a wide range the labels would run together ("90.00100.00110.00"): a label whose text would
// touch or overlap the one before is left out, on the screen and in the plot file alike.
TEST_F(PlotFrameTest, ALabelThatWouldTouchTheOneBeforeIsLeftOut) {
  const struct {
    PanelPlace place;
    PanelStyle style;
    std::vector<int> rows;  // the position labels and, below them, the d-spacings
    const char* number;     // what every text of those rows must read as
  } cases[] = {
      {EditDiffractPlace, EditDiffractStyle(TwoThetaUnit), {21}, "^[0-9]+\\.[0-9][0-9]$"},
      {MatchLowerPlace, MatchLowerStyle(false), {20}, "^[0-9]+\\.[0-9]$"},
      {MatchLowerPlace, MatchLowerStyle(false), {21}, "^[0-9]+\\.[0-9][0-9]$"},
  };
  for (const auto& c : cases) {
    console.SetGraphicsMode(true);
    PlotPicture picture;
    canvas.picture = &picture;
    DrawPanel(canvas, MakePlotPanel(c.place, TwoThetaUnit, 10, 180), c.style, 1.5406f);
    for (int row : c.rows) {
      std::istringstream texts(console.RowText(row));
      int count = 0;
      for (std::string text; texts >> text; ++count)
        EXPECT_TRUE(std::regex_match(text, std::regex(c.number))) << "row " << row << ": " << console.RowText(row);
      EXPECT_GE(count, 6) << console.RowText(row);
      // The plot file's labels: each begins, its leading blanks too, at least one cell after the
      // text before it ends, so that no two are written as one text.
      std::vector<PlotLabel> labels;
      for (const PlotLabel& label : picture.labels)
        if (label.row == row) labels.push_back(label);
      std::sort(labels.begin(), labels.end(), [](const PlotLabel& a, const PlotLabel& b) { return a.col < b.col; });
      int lastShown = 0;
      for (const PlotLabel& label : labels) {
        EXPECT_GT(label.col, lastShown + 1) << label.text;
        lastShown = label.col + static_cast<int>(label.text.find_last_not_of(' '));
      }
    }
  }
}

// Grid lines and short ticks stand a cell or less apart: symbol art leaves them out, and keeps the
// sticks, the axes and the long ticks under the labels.
TEST_F(PlotFrameTest, SymbolArtLeavesOutTheGridAndTheShortTicks) {
  const PlotPanel panel = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  DrawPanel(canvas, panel, EditDiffractStyle(TwoThetaUnit), 1.5406f);
  DrawStick(canvas, panel, 30, 100, 11);
  for (auto [cols, rows] : {std::pair{80, 25}, {120, 40}}) {
    SCOPED_TRACE(cols);
    const SymbolArtSource source = PrepareSymbolArt(console, cols, rows);
    std::set<int> inks;
    int stickCells = 0;
    for (std::size_t i = 0; i < source.ink.size(); ++i) {
      inks.insert(source.ink[i]);
      stickCells += source.ink[i] == 11;
    }
    EXPECT_EQ(inks.count(5), 0u);   // no grid cell
    EXPECT_EQ(inks.count(9), 1u);   // the axes
    EXPECT_EQ(inks.count(12), 1u);  // the long ticks
    EXPECT_GE(stickCells, 8 * rows / 25);
    // Of the ticks only the eight long ones are left, each in a cell or two.
    int tickCells = 0;
    for (std::size_t i = 0; i < source.ink.size(); ++i) tickCells += source.ink[i] == 12;
    EXPECT_LE(tickCells, 16);
  }
}

TEST_F(PlotFrameTest, ShortAxisHasNoLongTickAndTheMiddlePanelItsWhiteAxes) {
  const PlotPanel p = MakePlotPanel(SmMiddlePlace, TwoThetaUnit, 20, 29);
  EXPECT_EQ(DrawPanel(canvas, p, SmMiddleStyle(), 1.5406f), 0);
  EXPECT_EQ(Pixel(70, 199 - 100), 15);  // the intensity axis, y 86 to 137
  EXPECT_EQ(CountColour(6), 0);         // no labels
}

TEST_F(PlotFrameTest, SticksAtTheAxisEndsAreDrawnAndJustOutsideAreNot) {
  const PlotPanel p = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  DrawStick(canvas, p, 10.0f, 100, 3);      // x 60, up to y 123.2 (row 76)
  DrawStick(canvas, p, 90.0f, 50, 3);       // x 603, up to y 84.1 (row 115)
  DrawStick(canvas, p, 9.999f, 120, 3);     // would reach row 60 at x 60
  DrawStick(canvas, p, 90.001f, 120, 3);
  EXPECT_EQ(CountColour(3), 79 + 40);
  EXPECT_EQ(Pixel(60, 76), 3);
  EXPECT_EQ(Pixel(60, 154), 3);
  EXPECT_EQ(Pixel(60, 75), 0);
  EXPECT_EQ(Pixel(603, 115), 3);
  EXPECT_EQ(Pixel(603, 114), 0);

  console.Graphics().Clear(0);
  DrawStick(canvas, p, 50.0f, 200, 3);  // past the top of the axis, to the top of the screen
  EXPECT_EQ(ColumnsOf(0, 3), std::vector<int>{332});
  EXPECT_EQ(CountColour(3), 155);
}

class LineCursorTest : public PlotFrameTest {
 protected:
  PlotPanel panel = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  // Column of the stick at a position, and a row inside every stick of height 40 or more.
  static int X(float position) { return static_cast<int>(std::lround(60 + (position - 10) * 543.15 / 80)); }
  static constexpr int StickRow = 150;
};

TEST_F(LineCursorTest, StepsWrapToTheFirstAndLastVisibleLines) {
  const std::vector<float> position = {0, 5, 15, 30, 60, 95};
  const std::vector<float> intensity = {0, 50, 60, 70, 80, 90};
  const PlotLines lines{position, intensity, 5};
  struct Case {
    int from;
    CursorStep step;
    int to;
  };
  const Case cases[] = {{4, CursorStep::Next, 2}, {2, CursorStep::Previous, 4}, {3, CursorStep::Next, 4},
                        {3, CursorStep::Previous, 2}};
  for (const Case& c : cases) {
    console.Graphics().Clear(0);
    EXPECT_EQ(StepLineCursor(canvas, panel, lines, c.from, c.step, 3), c.to) << c.from;
    EXPECT_EQ(Pixel(X(position[static_cast<std::size_t>(c.from)]), StickRow), 3) << c.from;
    EXPECT_EQ(Pixel(X(position[static_cast<std::size_t>(c.to)]), StickRow), CursorColour) << c.from;
  }
}

TEST_F(LineCursorTest, LinesOnTheAxisEndsAreVisibleStops) {
  const std::vector<float> position = {0, 10, 50, 90};
  const std::vector<float> intensity = {0, 50, 50, 50};
  const PlotLines lines{position, intensity, 3};
  EXPECT_EQ(StepLineCursor(canvas, panel, lines, 3, CursorStep::Next, 3), 1);
  EXPECT_EQ(StepLineCursor(canvas, panel, lines, 1, CursorStep::Previous, 3), 3);
}

TEST_F(LineCursorTest, NoLineInsideTheRangeLeavesTheCursorAndTheScreenAlone) {
  const std::vector<float> position = {0, 5, 95};
  const std::vector<float> intensity = {0, 50, 50};
  const PlotLines lines{position, intensity, 2};
  EXPECT_FALSE(AnyLineInRange(panel, lines));
  const auto version = console.Graphics().Version();
  EXPECT_EQ(StepLineCursor(canvas, panel, lines, 2, CursorStep::Next, 3), 2);
  EXPECT_EQ(StepLineCursor(canvas, panel, lines, 1, CursorStep::Previous, 3), 1);
  EXPECT_EQ(console.Graphics().Version(), version);
  // A count beyond the lines held is cut to them.
  EXPECT_FALSE(AnyLineInRange(panel, PlotLines{position, intensity, 40}));
}

}  // namespace
}  // namespace tolvar
