#include "sample/edit_diffract.h"

#include <gtest/gtest.h>

#include <algorithm>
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
  void SetUp() override { Put({{20, 50}, {50, 100}, {35, 70}}); }

  // The pattern in slot 1 (to edit) and slot 2 (as entered), lines given by 2-theta.
  void Put(const std::vector<std::pair<float, float>>& lines) {
    std::vector<testing::SampleLine> byD;
    for (auto [twoTheta, intensity] : lines) byD.push_back({D(twoTheta), intensity});
    PutSample(session.state, 1, "TEST.DI", byD);
    // As entered, the pattern is in file order: decreasing d-spacing.
    std::sort(byD.begin(), byD.end(), [](const auto& a, const auto& b) { return a.d > b.d; });
    PutSample(session.state, 2, "TEST.DI", byD);
  }
  static float D(float twoTheta) { return DFromTheta(1.5406f, twoTheta / 2 * DegToRad); }
  const PatternSlot& Edited() const { return session.state.slots[1]; }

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

TEST_F(EditDiffractTest, AnInsertedLineIsSortedInAndHighlighted) {
  Put({{20, 50}, {50, 100}});
  EXPECT_FALSE(RunScreen("i35<Enter>40<Enter>"));
  EXPECT_EQ(Edited().Count(), 3);
  EXPECT_EQ(Text(7, 1, 38), " 2     35.0000      2.5616     40.0000");
  EXPECT_EQ(Pixel(X(35), StickRow), 14);
  EXPECT_EQ(Pixel(X(20), StickRow), 3);
  // By d-spacing, lowercase, with no intensity typed.
  EXPECT_FALSE(RunScreen("<Ins><Enter>3.0<Enter><Enter>"));
  EXPECT_EQ(Edited().Count(), 4);
  EXPECT_EQ(Text(7, 1, 38), " 2     29.7566      3.0000      0.0000");
}

TEST_F(EditDiffractTest, EmptyOrNonPositiveInsertsChangeNothing) {
  EXPECT_FALSE(RunScreen("I<Enter><Enter>"));
  EXPECT_EQ(Text(8, 1, 10), std::string(10, ' '));  // the plot was drawn again
  // A position that cannot diffract is refused as the pattern entry refuses it, and asked again;
  // the empty answers that follow leave the pattern as it was.
  for (const char* refused : {"I0<Enter>", "I200<Enter>", "I360<Enter>", "I<Enter>0.5<Enter>"}) {
    SCOPED_TRACE(refused);
    EXPECT_FALSE(RunScreen(refused));
    EXPECT_EQ(Text(8, 50, 16), "?Redo from start");
    EXPECT_EQ(Edited().Count(), 3);
  }
  EXPECT_FALSE(RunScreen("I200<Enter><Enter><Enter>"));
  EXPECT_EQ(Edited().Count(), 3);
  EXPECT_EQ(Text(8, 1, 10), std::string(10, ' '));
  // Up to two-theta 180 (d half the wavelength) a line can be.
  EXPECT_FALSE(RunScreen("I180<Enter>5<Enter>"));
  EXPECT_EQ(Edited().Count(), 4);
}

TEST_F(EditDiffractTest, EditRefusesAnAngleThatCannotDiffract) {
  EXPECT_FALSE(RunScreen("1360<Enter>"));
  EXPECT_EQ(Text(8, 50, 16), "?Redo from start");
  EXPECT_FALSE(RunScreen("1200<Enter>45<Enter>77<Enter>"));  // asked again: 45 degrees is taken
  EXPECT_EQ(Edited().Count(), 3);
  EXPECT_FLOAT_EQ(Edited().lines[2].theta * RadToDeg * 2, 45);
  EXPECT_EQ(Edited().lines[2].intensity, 77);
  for (int i = 1; i <= Edited().Count(); ++i) EXPECT_GT(Edited().lines[static_cast<std::size_t>(i)].d, 0);
}

TEST_F(EditDiffractTest, DeletingTheLastLineHighlightsTheNewLastLine) {
  EXPECT_FALSE(RunScreen("<Left>D"));
  EXPECT_EQ(Text(8, 1, 52), "Press (Enter) to Delete the line or (Esc) to Cancel ");
  EXPECT_FALSE(RunScreen("<Left>dx<Esc>"));  // other keys wait; Esc keeps the line
  EXPECT_EQ(Edited().Count(), 3);
  EXPECT_FALSE(RunScreen("<Left><Del><Enter>"));
  EXPECT_EQ(Edited().Count(), 2);
  EXPECT_EQ(Text(7, 1, 14), " 2     35.0000");
  EXPECT_EQ(Text(21, 7, 6), " 10.00");
  EXPECT_EQ(Text(21, 75, 6), " 40.00");  // a fresh axis: 10 to 40
}

TEST_F(EditDiffractTest, EditMovesTheLineAndKeepsWhatIsNotTyped) {
  EXPECT_FALSE(RunScreen("<Right>1<Enter>77<Enter>"));
  EXPECT_EQ(Edited().lines[2].intensity, 77);
  EXPECT_FLOAT_EQ(Edited().lines[2].theta * RadToDeg * 2, 35);
  EXPECT_FALSE(RunScreen("<Right>23<Enter><Enter>"));  // line 2 to d 3: still between
  EXPECT_FLOAT_EQ(Edited().lines[2].d, 3.0f);
  EXPECT_EQ(Edited().lines[2].intensity, 77);
  EXPECT_FALSE(RunScreen("<Right>1-5<Enter><Enter>"));  // the field takes no sign: 5 degrees
  EXPECT_FLOAT_EQ(Edited().lines[1].theta * RadToDeg * 2, 5);
}

TEST_F(EditDiffractTest, ZoomRules) {
  struct Case {
    std::string_view keys;
    std::string_view start, end;  // the labels at column 7 and column 75 of row 21
  };
  const Case cases[] = {
      {"3<Bs>0<Enter><Bs><Bs>0<Enter>", " 10.00", " 60.00"},  // 0 and 0: no change
      {"z55<Enter>90<Enter>", " 10.00", " 90.00"},           // minimum above the last line
      {"Z30<Enter>0<Enter>", " 30.00", " 60.00"},            // maximum 0 keeps the end
      {"<F3>40<Enter>30<Enter>", " 10.00", " 60.00"},        // maximum below the minimum
      {"3<Enter>40<Enter>", " 10.00", " 40.00"},             // proposals kept: only the end
  };
  for (const Case& c : cases) {
    EXPECT_FALSE(RunScreen(std::string(c.keys))) << c.keys;
    EXPECT_EQ(Text(21, 7, 6), c.start) << c.keys;
    EXPECT_EQ(Text(21, 75, 6), c.end) << c.keys;
  }
}

TEST_F(EditDiffractTest, UnitSwitchThereAndBackKeepsTheLineAndItsPosition) {
  EXPECT_FALSE(RunScreen("<Right>4"));
  EXPECT_EQ(session.state.plotUnit, 2);
  EXPECT_EQ(Text(7, 1, 14), " 2     35.0000");  // the same line, 2-theta first still
  EXPECT_EQ(Text(22, 37, 9), "d-Spacing");
  EXPECT_EQ(Text(23, 1, 80), std::string(26, ' ') + "3: Zoom   4: d-2theta   5: Plot" + std::string(23, ' '));
  EXPECT_EQ(Text(24, 72, 9), "Esc: exit");
  EXPECT_EQ(Text(21, 7, 6), "  1.00");  // d-spacings 1.82 to 4.44 on the axis 1 to 5
  EXPECT_EQ(Text(21, 75, 5), " 5.00");
  // The editing keys do nothing in this unit.
  EXPECT_FALSE(RunScreen("<Right>4ID126HNEL<Ins><Del><F1><F2><F6>"));
  EXPECT_EQ(Edited().Count(), 3);
  EXPECT_EQ(Text(8, 1, 10), std::string(10, ' '));
  EXPECT_EQ(Text(1, 1, 10), std::string(10, ' '));
  // And back: every line at its 2-theta again, the same one highlighted.
  EXPECT_TRUE(RunScreen("<Right>44<Esc>"));
  EXPECT_EQ(session.state.plotUnit, 1);
  EXPECT_FLOAT_EQ(Edited().lines[2].theta * RadToDeg * 2, 35);
  EXPECT_FALSE(RunScreen("<Right>44"));
  EXPECT_EQ(Text(7, 1, 14), " 2     35.0000");
}

TEST_F(EditDiffractTest, ShiftMovesEveryLineWithinZeroTo180Degrees) {
  EXPECT_FALSE(RunScreen("6-1<Enter>"));
  EXPECT_FLOAT_EQ(Edited().lines[1].theta * RadToDeg * 2, 19);
  EXPECT_FLOAT_EQ(Edited().lines[3].theta * RadToDeg * 2, 49);
  EXPECT_EQ(Edited().lines[3].intensity, 100);
  EXPECT_FALSE(RunScreen("s-19<Enter>"));  // the first line would reach 0
  EXPECT_FALSE(RunScreen("S132<Enter>"));  // the last line would pass 180
  EXPECT_FLOAT_EQ(Edited().lines[1].theta * RadToDeg * 2, 19);
  const float d1 = Edited().lines[1].d;
  EXPECT_FALSE(RunScreen("6<Enter>.5<Enter>"));  // by d-spacing
  EXPECT_FLOAT_EQ(Edited().lines[1].d, d1 + 0.5f);
  EXPECT_FALSE(RunScreen("6<Enter>-5<Enter>"));  // no line may end under half the wavelength
  EXPECT_FLOAT_EQ(Edited().lines[1].d, d1 + 0.5f);
}

TEST_F(EditDiffractTest, HeaderFields) {
  session.state.slots[1].id.clear();
  EXPECT_FALSE(RunScreen("h<Enter>"));
  EXPECT_EQ(Edited().id, "00-0000");
  EXPECT_FALSE(RunScreen("NQuartz low<Enter>Esi o  zn<Enter>"));
  EXPECT_EQ(Edited().title, "Quartz low");
  EXPECT_EQ(Text(3, 1, 20), "Name    : Quartz low");
  EXPECT_EQ(Edited().elements, "si o zn");
  EXPECT_FALSE(RunScreen("L0<Enter>"));  // 0 keeps the wavelength
  EXPECT_FLOAT_EQ(Edited().Lamda, 1.5406f);
  const float d1 = Edited().lines[1].d;
  EXPECT_FALSE(RunScreen("L1.79<Enter>"));
  EXPECT_FLOAT_EQ(Edited().Lamda, 1.79f);
  EXPECT_FLOAT_EQ(Edited().lines[1].d, d1);  // lines keep their d-spacing, not their angle
  EXPECT_GT(Edited().lines[1].theta * RadToDeg * 2, 20);
}

// A sample found in a scan in this run has the scan drawn behind its sticks, scaled to the plot;
// the sticks stay on top.
TEST_F(EditDiffractTest, AScannedSampleShowsItsProfileBehindTheSticks) {
  const auto profilePixels = [&](int fromX, int toX, int fromRow, int toRow) {
    int count = 0;
    for (int x = fromX; x <= toX; ++x)
      for (int row = fromRow; row <= toRow; ++row) count += Pixel(x, row) == 7;
    return count;
  };
  EXPECT_FALSE(RunScreen(""));
  EXPECT_EQ(profilePixels(62, 630, 66, 152), 0);  // a sample read from a file: no profile

  // A broad hump at 30 degrees, where there is no line, and a sharp peak under the line at 50.
  ScannedSample scanned;
  scanned.lamda = 1.5406;
  for (int i = 0; i <= 500; ++i) {
    const double twoTheta = 10 + 0.1 * i;
    scanned.twoTheta.push_back(twoTheta);
    scanned.intensity.push_back(100 + 1000 * std::exp(-(twoTheta - 30) * (twoTheta - 30)) + (i == 400 ? 500 : 0));
  }
  session.state.scannedSamples["TEST.DI"] = scanned;
  EXPECT_FALSE(RunScreen(""));
  // The hump reaches the top of the intensity axis (row 199 - (45 + 100 x 0.782) = 76).
  EXPECT_GT(profilePixels(X(30) - 1, X(30) + 1, 74, 78), 0);
  EXPECT_EQ(profilePixels(X(40) - 1, X(40) + 1, 70, 150), 0);  // the flat part lies on the axis
  // The peak's flanks cross the stick's rows beside it; the stick itself stays its colour.
  EXPECT_GT(profilePixels(X(50) - 1, X(50) + 1, StickRow - 4, StickRow + 4), 0);
  EXPECT_EQ(Pixel(X(50), StickRow), 3);
  EXPECT_EQ(Pixel(X(20), StickRow), 14);
}

}  // namespace
}  // namespace tolvar
