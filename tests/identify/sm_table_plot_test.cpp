#include "identify/sm_table_plot.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

constexpr float Lamda = 1.5406f;

float ThetaOf(float twoTheta) { return twoTheta / 2 / 57.2958f; }
float DOf(float twoTheta) { return DFromTheta(Lamda, ThetaOf(twoTheta)); }

class SmTablePlotTest : public testing::ScreenTest {
 protected:
  // Measured lines at 20, 30 and 45 degrees; phase 1 explains the line at 30 with 40, phase 2
  // adds 10 (20 at K 2) there and has a line 0.002 angstrom away from the line at 45.
  void SetUp() override {
    FoundPhaseList& found = session.state.foundPhases;
    Fill(found[0], {{20, 100}, {30, 60}, {45, 30}}, {});
    found[0].wavelength = Lamda;
    Fill(found[1], {{30, 40}}, {DOf(30)});
    found[1].phaseId = "11-0001";
    found[1].scaleK = 1;
    Fill(found[2], {{30, 20}, {45, 30}}, {DOf(30) + 0.0005f, DOf(45) + 0.002f});
    found[2].phaseId = "22-0002";
    found[2].scaleK = 2;
    found.n = 2;
    session.state.slots[2].fileName = "TEST.DI";
  }

  static void Fill(FoundPhase& phase, std::vector<std::pair<float, float>> lines, std::vector<float> matched) {
    phase.lines.assign(lines.size() + 1, {});
    for (std::size_t i = 0; i < lines.size(); ++i)
      phase.lines[i + 1] = {ThetaOf(lines[i].first), DOf(lines[i].first), lines[i].second, 0};
    phase.lineCount = static_cast<float>(lines.size());
    phase.matchedD.assign(1, 0);
    phase.matchedD.insert(phase.matchedD.end(), matched.begin(), matched.end());
  }

  bool RunPlot(std::string_view keys) {
    Keys(keys);
    return Run([&] { showSmPlot(session); });
  }
  int Pixel(int x, int y) const { return console.Graphics().PixelAt(x, 199 - y); }
  // The column of a 2-theta on the axis 10 to 50.
  static int X(float twoTheta) { return static_cast<int>(std::lround(70 + (twoTheta - 10) * 543.15 / 40)); }
};

TEST_F(SmTablePlotTest, FoundPhasesStackOnTheMeasuredLineTheyExplain) {
  EXPECT_FALSE(RunPlot(""));
  // Middle panel from y 86: phase 1 to 86 + 40 x 0.51 = 106.4, phase 2 on top to 111.5.
  EXPECT_EQ(Pixel(X(30), 96), 9);
  EXPECT_EQ(Pixel(X(30), 109), 12);
  EXPECT_EQ(Pixel(X(30), 113), 0);
  EXPECT_EQ(Pixel(X(45), 90), 0);  // 0.002 angstrom off: no contribution
  EXPECT_EQ(Pixel(X(45), 40), 15);  // the measured line in the bottom panel
  EXPECT_EQ(Text(12, 1, 9), "Simulated");
  EXPECT_EQ(console.At(12, 3).fg, 10);
  EXPECT_EQ(Text(22, 1, 12), "2*Theta 10.0");
  EXPECT_EQ(Text(24, 1, 17), "11-0001   22-0002");
  EXPECT_EQ(console.At(24, 11).fg, 12);
  EXPECT_EQ(Text(1, 1, 21), "Remaining Intensity%=");
  EXPECT_EQ(Text(25, 1, 13), " 1: s-m Table");
}

TEST_F(SmTablePlotTest, ZoomRulesAndNoSimulatedBelowTenDegrees) {
  struct Case {
    std::string_view keys;
    std::string_view start;  // row 22 from column 8
  };
  const Case cases[] = {{"z0<Enter>0<Enter>", " 10.0"},
                        {"z25<Enter>0<Enter>", " 25.0"},
                        {"z40<Enter>30<Enter>", " 10.0"},
                        {"3<Enter><Enter>", " 10.0"}};
  for (const Case& c : cases) {
    EXPECT_FALSE(RunPlot(c.keys)) << c.keys;
    EXPECT_EQ(Text(22, 8, 5), c.start) << c.keys;
  }
  EXPECT_FALSE(RunPlot("<F3>30<Enter>38<Enter>"));
  EXPECT_EQ(Text(12, 1, 9), std::string(9, ' '));
}

TEST_F(SmTablePlotTest, KeysToLeave) {
  EXPECT_TRUE(RunPlot("x<Esc>"));
  EXPECT_EQ(session.state.showSmTableRequest, 0);
  EXPECT_TRUE(RunPlot("t"));
  EXPECT_EQ(session.state.showSmTableRequest, 1);
}

TEST_F(SmTablePlotTest, PlotFilesHpmFirstThenHpcOnly) {
  EXPECT_TRUE(RunPlot("5<Enter><Esc>"));
  EXPECT_TRUE(std::filesystem::exists(PathOf("TEST.HPM")));
  EXPECT_TRUE(std::filesystem::exists(PathOf("TEST.HPC")));
  EXPECT_EQ(session.state.lastPlotFileName, "TEST.HPM");
  EXPECT_TRUE(RunPlot("p<Enter>PMINE<Enter><Esc>"));  // a new visit writes both again
  EXPECT_TRUE(std::filesystem::exists(PathOf("MINE.HPC")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("MINE.HPM")));  // the second request: only ".HPC"
  EXPECT_EQ(session.state.lastPlotFileName, "MINE.HPM");
}

}  // namespace
}  // namespace tolvar
