/*
 * Checks the HPGL text made from a PlotPicture, the list of strokes and labels recorded while a
 * plot is drawn. The small tests fill a picture by hand and compare exact output for pens,
 * scaling, clipping, labels and line types. The last one draws a real panel through a PlotCanvas,
 * splits the text with SplitHpgl and checks rules that must hold for several pen counts.
 */
#include "plot/hpgl_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <set>

#include "platform/console.h"
#include "plot/draw_panel.h"
#include "plot/draw_stick.h"
#include "plot/hpgl_check.h"
#include "plot/plot_panel.h"

namespace tolvar {
namespace {

using testing::HpglInstruction;
using testing::HpglNumbers;
using testing::SplitHpgl;

// The pen count is rounded and held within 1..8, and NaN counts as 1. With fewer pens the
// eight-pen numbers wrap round: colour 14 has pen 8, which becomes (8 - 1) % 3 + 1 = 2 with three
// pens. Colour 0 keeps pen 0, meaning nothing to draw with.
TEST(HpglPlotTest, PensForColours) {
  EXPECT_EQ(UsablePens(8), 8);
  EXPECT_EQ(UsablePens(12), 8);
  EXPECT_EQ(UsablePens(2.6f), 3);
  EXPECT_EQ(UsablePens(0), 1);
  EXPECT_EQ(UsablePens(-3), 1);
  EXPECT_EQ(UsablePens(std::nanf("")), 1);

  struct Case {
    int colour, pens, pen;
  };
  const Case cases[] = {
      {15, 8, 1}, {7, 8, 1}, {12, 8, 2}, {4, 8, 2}, {10, 8, 3}, {9, 8, 4}, {13, 8, 5}, {5, 8, 5},
      {3, 8, 6},  {11, 8, 6}, {6, 8, 7}, {14, 8, 8}, {0, 8, 0},  {30, 8, 8},  // blinking yellow
      {14, 3, 2}, {9, 3, 1},  {3, 3, 3}, {12, 1, 1}, {0, 1, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(PenForColour(c.colour, c.pens), c.pen) << c.colour << " " << c.pens;
}

TEST(HpglPlotTest, CornersMapOntoThePlotterSpaceAndLinesAreClippedToIt) {
  PlotPicture picture;
  picture.strokes.push_back({0, 0, 639, 199, 15, SolidPattern});
  // One pixel is 11040 / 639 = 17.28 units across and 7721 / 199 = 38.80 up, so (100, 50) becomes
  // 1728,1940. The top end is cut at y 199, which is 7721.
  picture.strokes.push_back({100, 50, 100, 400, 3, SolidPattern});  // a stick past the top
  picture.strokes.push_back({-50, 300, -10, 400, 3, SolidPattern});  // wholly off the screen
  const std::string text = HpglText(picture, 8, PlotSpaces{});
  EXPECT_EQ(text,
            "IN;\r\nIP0,0,11040,7721;\r\nSI0.230,0.323;\r\n"
            "SP1;\r\nPU0,0;PD11040,7721;\r\n"
            "SP6;\r\nPU1728,1940;PD1728,7721;\r\n"
            "PU;SP0;\r\n");
}

TEST(HpglPlotTest, LabelsEndWithEtxAndSitOnTheirTextCells) {
  PlotPicture picture;
  // An ETX inside the text would end the label early, so it is replaced by "?", as is DEL. The
  // semicolon may stay, since LB does not end there.
  picture.labels.push_back({25, 1, std::string("AB\x03\x7f;"), 13});
  picture.labels.push_back({1, 80, "Z", 13});
  const std::string text = HpglText(picture, 8, PlotSpaces{});
  // Row 25's cell has its bottom at y 0, the baseline one pixel up; column 80 starts at x 632.
  EXPECT_NE(text.find("SP5;\r\nPU0,39;LBAB??;\x03\r\nPU10919,7488;LBZ\x03\r\n"), std::string::npos) << text;
}

TEST(HpglPlotTest, DottedGridLinesUseTheDotLineType) {
  PlotPicture picture;
  // Four pixels are 69.1 units, and 69.1 / 13473 is 0.513 percent. The solid line after it needs a
  // bare LT to leave the dotted type, but no new SP because the colour is the same.
  picture.strokes.push_back({60, 52.82f, 603.15f, 52.82f, 5, DottedPattern});
  picture.strokes.push_back({60, 45, 603.15f, 45, 5, SolidPattern});
  const std::string text = HpglText(picture, 8, PlotSpaces{});
  // A dot every 4 pixels of 17.28 plotter units, in percent of the 13 473-unit diagonal.
  EXPECT_NE(text.find("SP5;\r\nLT1,0.513;PU1037,2049;PD10421,2049;\r\nLT;PU1037,1746;PD10421,1746;\r\n"),
            std::string::npos)
      << text;
}

TEST(HpglPlotTest, AWholePanelIsValidHpglWithinThePlotterSpaceAndPens) {
  auto console = std::make_unique<Console>();
  console->SetGraphicsMode(true);
  PlotPicture picture;
  // The picture is filled only through the canvas, so it has to be attached before anything is
  // drawn.
  PlotCanvas canvas{*console, &picture};
  const PlotPanel panel = MakePlotPanel(EditDiffractPlace, TwoThetaUnit, 10, 90);
  DrawPanel(canvas, panel, EditDiffractStyle(TwoThetaUnit), 1.5406f);
  DrawStick(canvas, panel, 35, 100, 3);
  DrawStick(canvas, panel, 60, 250, 3);

  for (int pens : {8, 3, 1}) {
    std::string error;
    const std::vector<HpglInstruction> program = SplitHpgl(HpglText(picture, pens, PlotSpaces{}), error);
    ASSERT_EQ(error, "") << pens;
    ASSERT_GE(program.size(), 3u);
    EXPECT_EQ(program.front().mnemonic, "IN");
    EXPECT_EQ(program.back().mnemonic, "SP");
    EXPECT_EQ(program.back().parameters, "0");
    const std::set<std::string> known = {"IN", "IP", "SI", "SP", "PU", "PD", "LT", "LB"};
    std::set<long> pensUsed;
    std::size_t labels = 0;
    for (const HpglInstruction& ins : program) {
      EXPECT_TRUE(known.count(ins.mnemonic)) << ins.mnemonic;
      if (ins.mnemonic == "LB") ++labels;
      // SP0 puts the pen away and is not counted as a pen in use. An SP without a number would
      // make at(0) throw and fail the test.
      if (ins.mnemonic == "SP" && ins.parameters != "0") pensUsed.insert(HpglNumbers(ins.parameters).at(0));
      if (ins.mnemonic != "PU" && ins.mnemonic != "PD") continue;
      const std::vector<long> xy = HpglNumbers(ins.parameters);
      // Coordinates come as x,y pairs; an odd count would make the loop below read past the end.
      ASSERT_EQ(xy.size() % 2, 0u);
      for (std::size_t k = 0; k < xy.size(); k += 2) {
        EXPECT_TRUE(xy[k] >= 0 && xy[k] <= 11040) << xy[k];
        EXPECT_TRUE(xy[k + 1] >= 0 && xy[k + 1] <= 7721) << xy[k + 1];
      }
    }
    EXPECT_EQ(labels, picture.labels.size());
    EXPECT_LE(pensUsed.size(), static_cast<std::size_t>(pens));
    // With a single pen, exactly one must be used, so the drawing cannot have vanished; for larger
    // counts this line asks nothing more.
    EXPECT_TRUE(pensUsed.size() == 1 || pens > 1);
    for (long pen : pensUsed) EXPECT_TRUE(pen >= 1 && pen <= pens) << pen;
  }
}

}  // namespace
}  // namespace tolvar
