// A measured scan named where the input data screen asks for the sample file.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <numbers>
#include <sstream>

#include "data/radiation.h"
#include "sample/input_data_procedure.h"
#include "sample_fixture.h"
#include "science/synthetic_scan.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::ScreenTest;
using testing::WriteFile;

// In falling d, which is rising angle, the order in which the found lines are compared: line i of
// the sample belongs to Ds[i - 1].
constexpr double Ds[] = {4.26, 3.343, 2.458, 1.817};

class ScanAsSampleTest : public ScreenTest {
 protected:
  // Writes a made-up Cu scan as quartz.xy, with peaks at known spacings, and records the screen at
  // every key wait.
  void SetUp() override {
    const Anode& cu = *FindAnode("Cu");
    testing::SyntheticScan measured;
    measured.from = 15;
    measured.to = 60;
    measured.seed = 3;
    measured.alpha1 = cu.alpha1;
    measured.alpha2 = cu.alpha2;
    measured.ratio = 0.5;
    // Bragg's law places the peaks: 4.26 comes near 20.8 degrees and 1.817 near 50.2, all within
    // the scan's 15 to 60. The second is the tallest, so it is the line that must come out as 100.
    const double heights[] = {300, 1500, 200, 400};
    for (int i = 0; i < 4; ++i)
      measured.peaks.push_back({2 * std::asin(cu.alpha1 / (2 * Ds[i])) * 180 / std::numbers::pi, heights[i], 0.12});
    const Scan scan = measured.Make();
    std::ostringstream columns;
    columns << "# quartz, measured\n";
    for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) columns << scan.twoTheta[i] << " " << scan.intensity[i] << "\n";
    WriteFile(*this, "quartz.xy", columns.str());
    // A message in row 23 is gone once it is answered, so its text has to be caught while the
    // program waits.
    keyboard.onPresent = [this] {
      for (int row = 1; row <= Console::Rows; ++row) presented[static_cast<std::size_t>(row)] = console.RowText(row);
      messages.push_back(console.RowText(23));
    };
  }
  // This hides the rig's Seen that takes a row, column and length; it searches all the recorded
  // waits.
  bool Seen(const std::string& text) const {
    for (const std::string& row : messages)
      if (row.find(text) != std::string::npos) return true;
    return false;
  }
  const PatternSlot& Sample() const { return session.state.slots[2]; }

  std::vector<std::string> messages;  // row 23 at every key wait
};

// The scan's peaks are the sample's lines; the count is told and saving them asked for.
TEST_F(ScanAsSampleTest, TheFoundLinesAreTheSampleAndSavedWhenAsked) {
  Keys("quartz.xy<Enter>o<Enter>y");
  ASSERT_TRUE(Run([&] { InputDataProcedure(session, 2, 2); }));
  EXPECT_TRUE(Seen(" 4 lines found in the scan. Save them as QUARTZ.DI (Y/N) ? ")) << messages.back();
  ASSERT_EQ(Sample().count, 4);
  for (int i = 1; i <= 4; ++i) EXPECT_NEAR(Sample().lines[static_cast<std::size_t>(i)].d, Ds[i - 1], 0.002) << i;
  EXPECT_EQ(Sample().lines[2].intensity, 100);
  EXPECT_EQ(Text(5, 68, 3), " 4 ");
  ASSERT_TRUE(std::filesystem::exists(PathOf("QUARTZ.DI")));
  // The scan is kept under its name in capitals, though it was typed in small letters.
  EXPECT_EQ(FileText(*this, "QUARTZ.DI"), session.state.scannedSamples.at("QUARTZ.XY").sampleText);
  // The comment line at the head of the scan is carried into the sample file.
  EXPECT_NE(FileText(*this, "QUARTZ.DI").find("quartz, measured"), std::string::npos);
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(ScanAsSampleTest, NothingIsWrittenWithoutYesNorOverAFileThere) {
  Keys("quartz.xy<Enter>o<Enter>n");
  ASSERT_TRUE(Run([&] { InputDataProcedure(session, 2, 2); }));
  EXPECT_EQ(Sample().count, 4);
  EXPECT_FALSE(std::filesystem::exists(PathOf("QUARTZ.DI")));

  WriteFile(*this, "QUARTZ.DI", "KEEP ME");
  // Without this, Seen could find a message of the first run.
  messages.clear();
  // The y asks for the save, and the x answers the message that the file is kept.
  Keys("quartz.xy<Enter>o<Enter>yx");
  ASSERT_TRUE(Run([&] { InputDataProcedure(session, 2, 2); }));
  EXPECT_TRUE(Seen("QUARTZ.DI is there already: it is kept. Press a key")) << messages.back();
  EXPECT_EQ(FileText(*this, "QUARTZ.DI"), "KEEP ME");
  EXPECT_EQ(Sample().count, 4);
}

}  // namespace
}  // namespace tolvar
