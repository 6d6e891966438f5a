#include "sample/edit_diffract.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "data/line_position.h"
#include "frame/screen_fixture.h"
#include "sample_fixture.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::PutSample;

class EditDiffractTest : public testing::ScreenTest {
 protected:
  // Lines at 2-theta 20, 50 and 35 degrees (given out of order), intensities 50, 100, 70.
  void SetUp() override {
    auto d = [](float twoTheta) { return DFromTheta(1.5406f, twoTheta / 2 * DegToRad); };
    PutSample(session.state, 1, "TEST.DI", {{d(20), 50}, {d(50), 100}, {d(35), 70}});
    session.state.slots[2].fileName = "TEST.DI";
  }

  bool RunScreen(std::string_view keys) {
    Keys(keys);
    return Run([&] { EditDiffract(session); });
  }

  int Pixel(int x, int row) const { return console.Graphics().PixelAt(x, row); }
  // The stick column of a 2-theta on the axis 10 to 60, and a row inside every stick.
  static int X(double twoTheta) { return static_cast<int>(std::lround(60 + (twoTheta - 10) * 543.15 / 50)); }
  static constexpr int StickRow = 140;
};

TEST_F(EditDiffractTest, ShowsThePlotWithTheFirstLineHighlighted) {
  EXPECT_FALSE(RunScreen(""));
  EXPECT_TRUE(console.GraphicsMode());
  EXPECT_EQ(Text(21, 7, 6), " 10.00");
  EXPECT_EQ(Text(2, 1, 17), "pHaseid : E6-1-15");
  EXPECT_EQ(Text(5, 1, 17), "Lamda   = 1.5406 ");
  EXPECT_EQ(Text(6, 1, 39), "No.     2theta     d-Space    Intensity");
  EXPECT_EQ(Text(7, 1, 38), " 1     20.0000      4.4360     50.0000");
  EXPECT_EQ(console.At(7, 3).fg, 14);
  EXPECT_EQ(Text(22, 37, 44), "Two-Theta                         (TOLVAR98)");
  EXPECT_EQ(Text(24, 72, 9), "Esc: exit");
  EXPECT_EQ(console.WindowTop(), 1);
  EXPECT_EQ(console.WindowBottom(), 24);
  EXPECT_EQ(Pixel(X(20), StickRow), 14);
  EXPECT_EQ(Pixel(X(35), StickRow), 3);
  EXPECT_EQ(Pixel(X(50), StickRow), 3);
}

TEST_F(EditDiffractTest, ArrowsMoveTheHighlightAndRow7Follows) {
  EXPECT_FALSE(RunScreen("<Right>"));
  EXPECT_EQ(Text(7, 1, 14), " 2     35.0000");
  EXPECT_EQ(Pixel(X(20), StickRow), 3);
  EXPECT_EQ(Pixel(X(35), StickRow), 14);
  EXPECT_FALSE(RunScreen("<Left>"));  // from the first line round to the last
  EXPECT_EQ(Text(7, 1, 14), " 3     50.0000");
  EXPECT_EQ(Pixel(X(50), StickRow), 14);
}

TEST_F(EditDiffractTest, EscLeavesTheLinesSortedByDecreasingD) {
  EXPECT_TRUE(RunScreen("<Right><Esc>"));
  const PatternSlot& slot = session.state.slots[1];
  EXPECT_GT(slot.lines[1].d, slot.lines[2].d);
  EXPECT_GT(slot.lines[2].d, slot.lines[3].d);
  EXPECT_EQ(slot.lines[2].intensity, 70);
  EXPECT_EQ(session.state.plotUnit, 1);
}

TEST_F(EditDiffractTest, Key5SavesAnHp4FileAndKeepsTheHighlightedLine) {
  EXPECT_FALSE(RunScreen("<Right>5<Enter>"));
  EXPECT_EQ(FileText(*this, "TEST.HP4").substr(0, 5), "IN;\r\n");
  EXPECT_EQ(Text(1, 1, 10), std::string(10, ' '));  // drawn again without the prompt
  EXPECT_EQ(Text(7, 1, 14), " 2     35.0000");
  EXPECT_EQ(Pixel(X(35), StickRow), 14);
  // The plot file holds the plot, not the highlight: the sticks are all drawn with the cyan pen.
  EXPECT_EQ(FileText(*this, "TEST.HP4").find("SP8;"), std::string::npos);
}

}  // namespace
}  // namespace tolvar
