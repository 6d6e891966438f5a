#include "identify/match_graph.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <vector>

#include "data/identification_screens.h"
#include "data/line_position.h"
#include "frame/match_phase.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "plot/hpgl_check.h"
#include "plot/plot_panel.h"

namespace tolvar {
namespace {

constexpr float Lamda = 1.5406f;

struct Stick {
  float twoTheta;
  float intensity;
  float code = 0;
};

class MatchGraphTest : public testing::ScreenTest {
 protected:
  SessionState& st = session.state;

  // The standard and the sample pair at 22, 32, 42 and 47 degrees; with K 1 and a fixed window of
  // 10 the pair at 22 agrees, the one at 32 lies exactly at the window, the one at 42 has the
  // sample 10.5 weaker and the one at 47 10.5 stronger. The standard's line at 57 is missing;
  // the sample's line at 52 is unmatched. The sample is given out of order.
  void SetUp() override {
    StartUp(session);
    Fill(1, {{22, 100, 7}, {32, 50, 5}, {42, 50, 3}, {47, 60}, {57, 80}});
    Fill(2, {{32, 60}, {22, 100}, {42, 39.5f}, {47, 70.5f}, {52, 20}});
    st.slots[1].id = "STD-01";
    st.slots[2].id = "MIX";
    st.slots[2].fileName = "MIX.DI";
    st.candidates[1].title = "QUARTZ              ";
    st.currentSn = 1;
    st.parameters.iewMode = 1;
    st.parameters.fixedIew = 10;
    MatchWithScale(1);
  }

  void Fill(int slot, std::vector<Stick> sticks) {
    PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
    s.Lamda = Lamda;
    for (std::size_t i = 0; i < sticks.size(); ++i) {
      PatternLine& line = s.lines[i + 1];
      line.theta = sticks[i].twoTheta / 2 * DegToRad;
      line.d = DFromTheta(Lamda, line.theta);
      line.intensity = sticks[i].intensity;
      line.code = sticks[i].code;
    }
    s.count = static_cast<float>(sticks.size());
  }

  void MatchWithScale(float k) {
    st.match.K = k;
    st.keepScale = true;
    MatchPhase(st);
  }

  int decision = 0;
  // Runs the graph on the keys; true when it returned a decision.
  bool Graph(std::string_view keys) {
    Keys(keys);
    return Run([&] { decision = MatchGraph(session); });
  }

  // The colour of the pixel `above` plot units over the foot of the stick at a 2-theta, in the
  // upper or the lower panel, on the axis axisMin..axisMax.
  int StickPixel(float twoTheta, bool upper, float axisMin = 20, float axisMax = 60, float above = 3) const {
    const PlotPanel p = MakePlotPanel(upper ? MatchUpperPlace : MatchLowerPlace, TwoThetaUnit, axisMin, axisMax);
    const int x = static_cast<int>(std::lround(p.x0 + (twoTheta - p.axisMin) * p.xScale));
    return console.Graphics().PixelAt(x, 199 - static_cast<int>(p.y0 + above));
  }

  void ExpectForeground(int row, int col, int length, int fg) const {
    for (int c = col; c < col + length; ++c) EXPECT_EQ(console.At(row, c).fg, fg) << "row " << row << " col " << c;
  }
};

TEST_F(MatchGraphTest, FiguresAroundThePanels) {
  EXPECT_FALSE(Graph(""));
  EXPECT_TRUE(console.GraphicsMode());
  EXPECT_EQ(Text(1, 67, 10), "MATCH=   4");
  const int letterColours[] = {3, 7, 2, 4, 3};
  for (int i = 0; i < 5; ++i) EXPECT_EQ(console.At(1, 67 + i).fg, letterColours[i]) << i;
  EXPECT_EQ(Text(2, 60, 17), "      LOWERI=   1");
  EXPECT_EQ(Text(3, 60, 17), "     HIGHERI=   1");
  EXPECT_EQ(Text(4, 60, 17), "     MISSING=   1");
  EXPECT_EQ(Text(5, 60, 14), "      Md-DEL= ");
  EXPECT_EQ(Text(6, 60, 14), "    MAXd-DEL= ");
  ExpectForeground(5, 60, 21, 5);
  ExpectForeground(6, 60, 21, 9);
  EXPECT_EQ(Text(9, 1, 8), "Standard");
  EXPECT_EQ(Text(10, 1, 6), "STD-01");
  ExpectForeground(10, 1, 6, 2);
  EXPECT_EQ(Text(15, 1, 8), "Measured");
  EXPECT_EQ(Text(16, 1, 3), "MIX");
  EXPECT_EQ(Text(20, 1, 12), "2*Theta 20.0");
  EXPECT_EQ(Text(21, 1, 7), "d-Space");
  EXPECT_EQ(Text(22, 1, 20), "QUARTZ              ");
  EXPECT_EQ(Text(22, 71, 10), "(TOLVAR98)");
  const std::string row23 = console.RowText(23);
  EXPECT_EQ(row23.substr(12, 54), ",  R%=   11.48,  ISF%= 100.00,  IEW=  10.00,  USED=  2") << row23;
  EXPECT_EQ(row23.substr(66, 11), ",  3hp= 123");
  EXPECT_EQ(console.At(23, 1).fg, 2);
  ExpectForeground(23, 13, 7, 14);
  ExpectForeground(23, 27, 9, 6);
  ExpectForeground(23, 67, 11, 9);
  EXPECT_EQ(Text(25, 1, 80), " 1: Subtract    2: Delete    3: Zoom    4: sCale    5: Plot    Esc: Ignor,Exit  ");
  ExpectForeground(25, 2, 10, 14);
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowBottom(), 24);
  // Slot 2 is left in increasing 2-theta, each code where it was.
  const PatternSlot& sample = st.slots[2];
  for (int i = 1; i < 5; ++i) EXPECT_GT(sample.lines[static_cast<std::size_t>(i)].d, sample.lines[static_cast<std::size_t>(i) + 1].d);

  st.foundPhases.n = 1;
  EXPECT_FALSE(Graph(""));
  EXPECT_EQ(Text(15, 1, 8), "Remain  ");
}

// Each standard line in the colour of its match; a pair exactly at the window agrees.
TEST_F(MatchGraphTest, StandardLinesColouredByHowTheyMatched) {
  PatternSlot& missing = st.slots[6];
  missing.lines[2] = missing.lines[1];
  missing.lines[2].theta = 55 / 2.0f * DegToRad;
  missing.lines[2].intensity = st.match.MissThreshold - 0.5f;  // below: drawn, but in yellow
  missing.count = 2;
  EXPECT_FALSE(Graph(""));
  const struct {
    float twoTheta;
    int colour;
  } upper[] = {{22, 3}, {32, 3}, {42, 2}, {47, 15}, {57, 4}, {55, 14}, {52, 0}};
  for (const auto& c : upper) EXPECT_EQ(StickPixel(c.twoTheta, true), c.colour) << c.twoTheta;
  for (float twoTheta : {22.0f, 32.0f, 42.0f, 47.0f, 52.0f}) EXPECT_EQ(StickPixel(twoTheta, false), 3) << twoTheta;
  EXPECT_EQ(StickPixel(57, false), 0);
}

// Sticks of the standard are drawn in the sample's scale: intensity / K.
TEST_F(MatchGraphTest, StandardSticksInTheSamplesScale) {
  MatchWithScale(2);
  EXPECT_FALSE(Graph(""));
  // The line at 57 has intensity 80: 40 / K of 2 reaches 40 x 0.51 = 20.4 above its foot.
  EXPECT_EQ(StickPixel(57, true, 20, 60, 19), 4);
  EXPECT_EQ(StickPixel(57, true, 20, 60, 22), 0);
  EXPECT_EQ(Text(23, 42, 14), ",  IEW=   5.00");
}

TEST_F(MatchGraphTest, DecisionKeys) {
  const struct {
    std::string_view keys;
    int decision;
  } cases[] = {{"1", MatchSubtract}, {"s", MatchSubtract}, {"<F1>", MatchSubtract}, {"2", MatchDelete},
               {"D", MatchDelete},   {"<F2>", MatchDelete},  {"<Esc>", MatchIgnore},   {"i", MatchIgnore},
               {"E", MatchIgnore},   {"x7<Right>1", MatchSubtract}};
  for (const auto& c : cases) {
    decision = 0;
    ASSERT_TRUE(Graph(c.keys)) << c.keys;
    EXPECT_EQ(decision, c.decision) << c.keys;
    EXPECT_EQ(keyboard.Remaining(), 0u) << c.keys;
  }
}

// The scaled view: the matched sample lines with grid lines, the first pair on the axis
// highlighted and listed; the arrows walk the pairs, wrapping at either end.
TEST_F(MatchGraphTest, PairCursorWalksThePairs) {
  EXPECT_FALSE(Graph("4"));
  EXPECT_EQ(StickPixel(52, false), 0);  // unmatched: not in the scaled view
  EXPECT_EQ(StickPixel(22, false), 14);
  EXPECT_EQ(StickPixel(32, false), 3);
  EXPECT_EQ(Text(1, 1, 45), "            Intensity     d-Space     2Theata");
  EXPECT_EQ(Text(2, 1, 9), "Standard ");
  EXPECT_EQ(Text(2, 34, 12), "     22.0000");
  EXPECT_EQ(Text(3, 1, 21), "Measuerd     100.0000");
  EXPECT_EQ(Text(4, 1, 21), "Different      0.0000");
  EXPECT_EQ(Text(5, 1, 21), "Proposed ISF%= 100.00");
  EXPECT_EQ(Text(5, 24, 12), "Input ISF%=?");
  EXPECT_EQ(console.At(5, 24).fg, 6);
  EXPECT_EQ(Text(25, 1, 10), std::string(10, ' '));  // no menu while the pairs are inspected

  EXPECT_FALSE(Graph("c<Right>"));
  EXPECT_EQ(StickPixel(22, false), 3);
  EXPECT_EQ(StickPixel(32, false), 14);
  EXPECT_EQ(Text(3, 1, 21), "Measuerd      60.0000");
  EXPECT_EQ(Text(4, 1, 21), "Different    -10.0000");
  EXPECT_EQ(Text(5, 1, 21), "Proposed ISF%= 120.00");

  EXPECT_FALSE(Graph("<F4><Left>"));
  EXPECT_EQ(StickPixel(47, false), 14);
  EXPECT_EQ(Text(2, 34, 12), "     47.0000");
}

// With pairs at 22 and 32 degrees and the axis zoomed to start at 30, the inspection starts at
// the pair at 32; with no pair on the axis nothing is highlighted and the arrows do nothing.
TEST_F(MatchGraphTest, InspectionStartsAtTheFirstPairOnTheAxis) {
  EXPECT_FALSE(Graph("z30<Enter>0<Enter>4"));
  EXPECT_EQ(Text(2, 34, 12), "     32.0000");
  EXPECT_EQ(StickPixel(32, false, 30, 60), 14);

  EXPECT_FALSE(Graph("z48<Enter>51<Enter>4<Right><Left>"));
  EXPECT_EQ(Text(1, 1, 45), "            Intensity     d-Space     2Theata");
  EXPECT_EQ(Text(2, 1, 9), std::string(9, ' '));
  EXPECT_EQ(Text(5, 24, 12), "Input ISF%=?");
  EXPECT_TRUE(Graph("z48<Enter>51<Enter>4<Esc>2"));  // Esc still matches again
  EXPECT_EQ(decision, MatchDelete);
}

TEST_F(MatchGraphTest, ZoomRules) {
  const struct {
    std::string_view keys;
    std::string_view start;  // row 20 from column 8: the axis start
    float axisMax;
  } cases[] = {{"30<Enter>0<Enter>", " 30.0", 60}, {"0<Enter>0<Enter>", " 20.0", 60},
               {"25<Enter>45<Enter>", " 25.0", 45}, {"40<Enter>30<Enter>", " 20.0", 60},
               {"<Enter><Enter>", " 20.0", 60}};
  for (const auto& c : cases) {
    EXPECT_FALSE(Graph("3" + std::string(c.keys))) << c.keys;
    EXPECT_EQ(Text(20, 8, 5), c.start) << c.keys;
    const float start = std::stof(std::string(c.start));
    // The last stick inside the new axis is drawn, a stick past its end is not.
    EXPECT_EQ(StickPixel(42, false, start, c.axisMax), 3) << c.keys;
    EXPECT_EQ(StickPixel(47, false, start, c.axisMax), c.axisMax > 47 ? 3 : 0) << c.keys;
  }
  EXPECT_FALSE(Graph("z30<Enter>"));
  EXPECT_EQ(Text(2, 1, 29), "    Input: 2Theata Minimum = ");
  EXPECT_EQ(console.At(2, 1).fg, 9);
  EXPECT_EQ(Text(2, 50, 2), "60");  // the maximum proposed
}

// ISF% typed for the pair: K follows it and the next match keeps it (50 gives K 2); the window
// typed in the sample's scale becomes fixedIew in the standard's.
TEST_F(MatchGraphTest, TypedScaleFactorAndWindowAreUsedByTheNextMatch) {
  st.parameters.iewMode = 0;
  MatchWithScale(1);
  ASSERT_TRUE(Graph("4<Enter>50<Enter>7<Enter><Esc>"));
  EXPECT_FLOAT_EQ(st.match.K, 2);
  EXPECT_FLOAT_EQ(st.match.ISF, 0.5f);
  EXPECT_FLOAT_EQ(st.slots[4].lines[1].intensity, 200);  // the sample line at 22 in the standard's scale
  EXPECT_FLOAT_EQ(st.parameters.fixedIew, 14);
  EXPECT_FLOAT_EQ(st.match.IEW, 14);
  EXPECT_FALSE(st.keepScale);
  EXPECT_FALSE(st.fixedIewOnce);
  EXPECT_EQ(decision, MatchIgnore);

  // A digit starts the input without being entered; the field proposes 100 x ISF.
  EXPECT_FALSE(Graph("c9"));
  EXPECT_EQ(Text(5, 37, 2), "50");
  EXPECT_EQ(console.At(5, 37).fg, 14);
  EXPECT_FALSE(Graph("c9<Enter>"));
  EXPECT_EQ(Text(5, 46, 14), "Input IEW=? 7 ");
  EXPECT_EQ(console.At(5, 58).fg, 10);
}

TEST_F(MatchGraphTest, ZeroesFallBackToTheCurrentValues) {
  st.parameters.iewMode = 0;
  MatchWithScale(4);
  const float iew = st.match.IEW;
  const struct {
    std::string_view keys;
    float k;
    float fixedIew;
  } cases[] = {{"4..<Enter>.<Enter>", 4, iew},  // a typed 0 keeps the current K and IEW
               {"4<Enter>0<Enter>0<Enter>", 4, 0}};  // the text "0" sets the window to 0
  for (const auto& c : cases) {
    MatchWithScale(4);
    ASSERT_FALSE(Graph(c.keys)) << c.keys;
    EXPECT_FLOAT_EQ(st.match.K, c.k) << c.keys;
    EXPECT_FLOAT_EQ(st.parameters.fixedIew, c.fixedIew) << c.keys;
    EXPECT_FLOAT_EQ(st.match.IEW, c.fixedIew) << c.keys;
  }
  // With a fixed window only the scale factor is asked for.
  st.parameters.iewMode = 1;
  st.parameters.fixedIew = 3;
  ASSERT_FALSE(Graph("4<Enter>25<Enter>"));
  EXPECT_FLOAT_EQ(st.match.K, 4);
  EXPECT_FLOAT_EQ(st.parameters.fixedIew, 3);
  EXPECT_EQ(Text(23, 1, 3), "AG=");  // matched and drawn again at once
}

// Esc in the inspection matches again with a freshly computed K, and a standard without any of
// the sample's elements loses 3000 from its AG.
TEST_F(MatchGraphTest, EscMatchesAgainWithTheProgramsOwnScale) {
  MatchPhase(st);
  const float freshK = st.match.K, freshAg = st.match.AG;
  ASSERT_NE(freshK, 3);
  const struct {
    std::string_view sampleElements;
    float penalty;
  } cases[] = {{"", 0}, {"SI", 0}, {"FE", 3000}};
  st.slots[1].elements = "SI O";
  for (const auto& c : cases) {
    st.slots[2].elements = c.sampleElements;
    MatchWithScale(3);
    ASSERT_FLOAT_EQ(st.match.K, 3);
    ASSERT_FALSE(Graph("4<Esc>")) << c.sampleElements;
    EXPECT_FLOAT_EQ(st.match.K, freshK) << c.sampleElements;
    EXPECT_FLOAT_EQ(st.match.AG, freshAg - c.penalty) << c.sampleElements;
  }
}

// The phase's element text is read to its end, two or three characters at a step: after a gap
// of three blanks "O" is read again, after a gap of two the step takes " O", which is no symbol
// of the sample.
TEST_F(MatchGraphTest, ElementsAfterAGapOfBlanksAvoidThePenalty) {
  MatchPhase(st);
  const float freshAg = st.match.AG;
  const struct {
    std::string_view phaseElements;
    float penalty;
  } cases[] = {{"FE   O", 0}, {"FE  O", 3000}};
  st.slots[2].elements = "O";
  for (const auto& c : cases) {
    st.slots[1].elements = c.phaseElements;
    ASSERT_FALSE(Graph("4<Esc>")) << c.phaseElements;
    EXPECT_FLOAT_EQ(st.match.AG, freshAg - c.penalty) << c.phaseElements;
  }
}

// "5" saves the plot as an HPGL file proposed from the sample's name; the graph comes back
// with the axis it had.
TEST_F(MatchGraphTest, PlotFileIsHpglOfTheGraph) {
  EXPECT_FALSE(Graph("z30<Enter>0<Enter>5"));
  EXPECT_EQ(Text(2, 1, 41), "To Save the Plot, Input your File Name : ");
  EXPECT_EQ(Text(2, 42, 7), "MIX.HP3");
  EXPECT_FALSE(Graph("z30<Enter>0<Enter>5<Enter>"));
  EXPECT_EQ(Text(20, 8, 5), " 30.0");
  EXPECT_EQ(Text(25, 2, 11), "1: Subtract");
  std::ifstream in(PathOf("MIX.HP3"), std::ios::binary);
  ASSERT_TRUE(in);
  std::stringstream text;
  text << in.rdbuf();
  std::string error;
  const std::vector<testing::HpglInstruction> hpgl = testing::SplitHpgl(text.str(), error);
  EXPECT_EQ(error, "");
  ASSERT_FALSE(hpgl.empty());
  EXPECT_EQ(hpgl.front().mnemonic, "IN");
  std::vector<std::string> labels;
  int lines = 0;
  for (const auto& ins : hpgl) {
    if (ins.mnemonic == "LB") labels.push_back(ins.parameters);
    if (ins.mnemonic == "PD") ++lines;
  }
  auto has = [&](std::string_view label) { return std::find(labels.begin(), labels.end(), label) != labels.end(); };
  EXPECT_TRUE(has("(TOLVAR98)"));
  EXPECT_TRUE(has("Standard"));
  EXPECT_TRUE(has(" 30.0"));
  EXPECT_FALSE(has(" 1: Subtract    2: Delete    3: Zoom    4: sCale    5: Plot    Esc: Ignor,Exit"));
  EXPECT_GT(lines, 20);
}

}  // namespace
}  // namespace tolvar
