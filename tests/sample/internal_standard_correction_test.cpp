#include "sample/internal_standard_correction.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "data/line_position.h"
#include "frame/screen_fixture.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

constexpr float Lamda = 1.5406f;

// The internal standard: three lines at about 2-theta 20, 30 and 40 degrees for copper K-alpha.
constexpr const char* kDataBase =
    "ISTD\r\nSI\r\nSILICON / SI\r\n3, 1.5406, 1, 4.436\r\n4.436, 100, 7, 2.9762, 60, 5, 2.2522, 40, 3\r\n0000\r\n";
constexpr float kStandardD[] = {4.436f, 2.9762f, 2.2522f};

struct SampleLine {
  float twoTheta;  // degrees
  float intensity;
};

class CorrectionTest : public ScreenTest {
 protected:
  CorrectionTest() {
    std::ofstream(PathOf("ISTD.DB"), std::ios::binary) << kDataBase;
    st.standardsFileName = "ISTD.DB";
    st.MaxLines = 20;
  }

  // The sample in slot 2, lines in decreasing d.
  void SetSample(const std::vector<SampleLine>& lines) {
    PatternSlot& sample = st.slots[2];
    sample.id = "ABC";
    sample.title = "MY SAMPLE";
    sample.fileName = "ABC.DI";
    sample.Lamda = Lamda;
    sample.scale = 1;
    sample.lines.assign(lines.size() + 1, PatternLine{});
    for (std::size_t i = 0; i < lines.size(); ++i) {
      PatternLine& line = sample.lines[i + 1];
      line.theta = lines[i].twoTheta / 2 * DegToRad;
      line.d = DFromTheta(Lamda, line.theta);
      line.intensity = lines[i].intensity;
    }
    sample.count = static_cast<float>(lines.size());
  }

  // Line i of the sample exactly where the standard's line of that d is read.
  void SetExact(std::size_t i, float d) {
    st.slots[2].lines[i].d = d;
    st.slots[2].lines[i].theta = ThetaOrSineFromD(Lamda, d);
  }

  // 2-theta (degrees) of a standard line observed `low` degrees too low.
  static float Observed(float d, float low) { return 2 * ThetaFromD(Lamda, d) * RadToDeg - low; }

  // The keys up to the read internal standard: method, parameters screen, the dialog's choice,
  // data base name and PhaseID, and one key for the search's poll before the record.
  static std::string ReadKeys(int method) { return std::to_string(method) + "<Enter><Esc>1<Enter>ISTD<Enter>x"; }

  std::string FileText(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  int RowStartingWith(std::string_view start) const {
    for (int row = 1; row <= 25; ++row)
      if (console.RowText(row).starts_with(start)) return row;
    return 0;
  }

  SessionState& st = session.state;
};

TEST_F(CorrectionTest, LinearMethodCorrectsAndSavesWithoutTheStandardsLines) {
  SetSample({{Observed(kStandardD[0], 0.02f), 50},
             {25, 200},
             {Observed(kStandardD[1], 0.03f), 30},
             {Observed(kStandardD[2], 0.04f), 20},
             {50, 80}});
  const float before25 = st.slots[2].lines[2].theta;
  // Then: a key after the fit, form 2 (delete), and the proposed file name.
  Keys(ReadKeys(1) + " 2<Enter><Enter> ");  // the last key leaves the listings
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));

  EXPECT_TRUE(st.correctionMark);
  EXPECT_EQ(st.appliedMark, "Y");
  EXPECT_EQ(st.corFileName, "ABC.COR");
  EXPECT_EQ(st.standardsFileName, "ISTD.DB");
  const PatternSlot& sample = st.slots[2];
  EXPECT_EQ(sample.fileName, "ABC.COR");
  EXPECT_EQ(sample.title, "MY SAMPLE / (i-s) Applied (1,2)");
  ASSERT_EQ(sample.count, 2);
  // The intensities are as measured again; the positions moved by the interpolated deviation,
  // about a thousandth of 2-theta.
  EXPECT_EQ(sample.lines[1].intensity, 200);
  EXPECT_EQ(sample.lines[2].intensity, 80);
  EXPECT_NEAR((sample.lines[1].theta - before25) * 2 * RadToDeg, 0.025, 0.001);
  EXPECT_NEAR(2 * sample.lines[2].theta * RadToDeg, 50.05, 0.002);

  const std::string file = FileText("ABC.COR");
  // The comma of the mark makes the title a quoted text in the file.
  EXPECT_TRUE(file.starts_with("ABC\r\n\r\n\"MY SAMPLE / (i-s) Applied (1,2)\"\r\n 2 , 1.5406 ,")) << file;
  // Saving under a new name is no error, though the name was not found when it was tried.
  EXPECT_EQ(st.lastFileError, 0);
  // The listings of the standard and the sample end the screen, held until a key.
  EXPECT_TRUE(console.RowText(21).starts_with("MAX.(I) =  200 ")) << console.ScreenText();
  EXPECT_TRUE(console.RowText(23).starts_with("Press any key to continue.....")) << console.ScreenText();
}

// "Subtract" keeps what a standard line does not explain as a line of its own, found after the
// others; the corrected sample is written in decreasing d all the same.
TEST_F(CorrectionTest, TheSubtractFormWritesItsLinesInDecreasingD) {
  SetSample({{Observed(kStandardD[0], 0.02f), 400},
             {25, 200},
             {Observed(kStandardD[1], 0.03f), 30},
             {Observed(kStandardD[2], 0.04f), 20},
             {50, 80}});
  Keys(ReadKeys(1) + " 1<Enter><Enter> ");
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  const PatternSlot& sample = st.slots[2];
  ASSERT_EQ(sample.count, 3);  // the residual of the strong first line, and the sample's own two
  for (int i = 1; i < 3; ++i) EXPECT_GT(sample.lines[i].d, sample.lines[i + 1].d) << i;
  EXPECT_NEAR(sample.lines[1].d, kStandardD[0], 0.01);
  const std::string file = FileText("ABC.COR");
  const std::size_t pairs = file.find("\r\n", file.find("1.5406")) + 2;
  // The three pairs on the file's fifth line: d, i, d, i, d, i.
  std::istringstream line(file.substr(pairs, file.find("\r\n", pairs) - pairs));
  std::vector<float> values;
  for (std::string item; std::getline(line, item, ',');) values.push_back(std::stof(item));
  ASSERT_EQ(values.size(), 6u);
  EXPECT_GT(values[0], values[2]);
  EXPECT_GT(values[2], values[4]);
}

TEST_F(CorrectionTest, MethodOneWithASingleMatchedLineUsesTheClosestLine) {
  SetSample({{Observed(kStandardD[0], 0.02f), 50}, {50, 80}});
  const float d50 = st.slots[2].lines[2].d;
  const float deviation = kStandardD[0] - st.slots[2].lines[1].d;
  Keys(ReadKeys(1) + "4<Enter> ");  // no key after a fit: there is none; one after the listings
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  EXPECT_TRUE(st.correctionMark);
  const PatternSlot& sample = st.slots[2];
  // The one matched line moves onto the standard's; every other line by the same deviation.
  EXPECT_FLOAT_EQ(sample.lines[1].d, kStandardD[0]);
  EXPECT_EQ(sample.lines[2].d, d50 + deviation);
  EXPECT_EQ(st.appliedMark, "");
  EXPECT_FALSE(std::filesystem::exists(PathOf("ABC.COR")));
}

TEST_F(CorrectionTest, AFitThatGainsNothingLeavesTheSampleYetOffersTheSaving) {
  SetSample({{20, 50}, {30, 30}, {40, 20}});
  for (std::size_t i = 1; i <= 3; ++i) SetExact(i, kStandardD[i - 1]);
  Keys(ReadKeys(1));  // the script ends at the key after the fit
  EXPECT_FALSE(Run([&] { InternalStandardCorrection(session); }));
  const int row = RowStartingWith("SAMPLE DATA WILL NOT BE CORRECTED.");
  ASSERT_NE(row, 0);
  EXPECT_EQ(console.At(row, 1).fg, 12);
  EXPECT_FALSE(st.correctionMark);
}

TEST_F(CorrectionTest, AnUncorrectedSampleCanBeSavedWithAllItsLines) {
  SetSample({{20, 50}, {25, 200}, {30, 30}});
  SetExact(1, kStandardD[0]);
  SetExact(3, kStandardD[1]);
  const std::vector<PatternLine> before(st.slots[2].lines.begin() + 1, st.slots[2].lines.end());
  Keys(ReadKeys(1) + " 3<Enter>SAVED<Enter> ");
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  const PatternSlot& sample = st.slots[2];
  EXPECT_EQ(sample.title, "MY SAMPLE / (i-s) Applied (1,3)");
  EXPECT_EQ(sample.fileName, "SAVED");
  ASSERT_EQ(sample.count, 3);
  for (std::size_t i = 1; i <= 3; ++i) {
    EXPECT_EQ(sample.lines[i].theta, before[i - 1].theta) << i;
    EXPECT_FLOAT_EQ(sample.lines[i].intensity, before[i - 1].intensity) << i;
  }
  EXPECT_TRUE(std::filesystem::exists(PathOf("SAVED")));
}

TEST_F(CorrectionTest, ClosestLineMethodAsksTheFileNameOnceMore) {
  SetSample({{Observed(kStandardD[0], 0.02f), 50}, {Observed(kStandardD[1], 0.03f), 30}});
  Keys(ReadKeys(2) + "1<Enter>");  // the script ends in the file-name field
  EXPECT_FALSE(Run([&] { InternalStandardCorrection(session); }));
  EXPECT_EQ(Text(25, 1, 29), "Input the file name : ABC.COR");
  EXPECT_EQ(console.At(25, 1).fg, 9);
  // The extra prompt stands at the end of the text above, scrolled up by the field's line end.
  const int row = RowStartingWith("Input the file name : ");
  EXPECT_LT(row, 25);
  EXPECT_EQ(console.At(row, 1).fg, 9);
}

TEST_F(CorrectionTest, NoMatchedLineIsShownForThreeSeconds) {
  SetSample({{60, 50}, {70, 200}});
  const double start = clock.SecondsSinceMidnight();
  std::string seenAtPause;
  clock.onSleep = [&](double) { seenAtPause = presented[23]; };
  Keys(ReadKeys(1));
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  // The message is on the screen the user sees while the pause lasts.
  EXPECT_EQ(seenAtPause.substr(9, 23), " No Matched Line Found ");
  EXPECT_EQ(Text(23, 10, 23), " No Matched Line Found ");
  EXPECT_EQ(console.At(23, 10).fg, 30);
  EXPECT_EQ(console.At(23, 10).bg, 4);
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_EQ(clock.SecondsSinceMidnight() - start, 3);
  // Only the normalisation happened.
  EXPECT_EQ(st.slots[2].lines[1].intensity, 25);
  EXPECT_EQ(st.slots[2].lines[2].intensity, 100);
  EXPECT_FALSE(st.correctionMark);
  EXPECT_EQ(st.slots[2].fileName, "ABC.DI");
}

TEST_F(CorrectionTest, LeavesEarlyWithoutSampleMethodOrStandard) {
  // No sample: the data base of slot 1 becomes the standards file.
  st.saveMark = true;
  st.slots[1].fileName = "OTHER.DB";
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  EXPECT_FALSE(st.saveMark);
  EXPECT_EQ(st.standardsFileName, "OTHER.DB");

  // Quit in the method menu.
  SetSample({{25, 100}});
  st.correctionMark = true;
  Keys("3<Enter>");
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  EXPECT_FALSE(st.correctionMark);
  EXPECT_EQ(console.RowText(8).substr(0, 52), "    Line Positions Internal-standard Correction by :");
  EXPECT_EQ(console.At(8, 1).bg, 1);
  EXPECT_EQ(console.RowText(10), std::string("    2- Closest Line method.").append(25, ' ') + std::string(28, ' '));
  EXPECT_EQ(console.At(10, 52).bg, 1);
  EXPECT_EQ(Text(12, 1, 47), "    Input value corresponding to your choice :3");
  EXPECT_EQ(console.At(12, 1).bg, 4);

  // Quit in the phase dialog.
  st.saveMark = true;
  Keys("1<Enter><Esc>2");
  ASSERT_TRUE(Run([&] { InternalStandardCorrection(session); }));
  EXPECT_FALSE(st.saveMark);
  EXPECT_EQ(st.slots[2].lines[1].intensity, 100);
}

TEST(SubtractInternalStandard, KeepsTheExcessOfSharedLinesAtTheSampleScale) {
  SessionState st;
  st.match.K = 2;
  st.match.IEW = 10;
  PatternSlot& rest = st.slots[3];
  rest.lines.assign(2, PatternLine{});
  rest.lines[1] = PatternLine{0.3f, 3.5f, 40, 0};
  rest.count = 1;
  PatternSlot& matched = st.slots[4];
  PatternSlot& standard = st.slots[8];
  matched.lines.assign(4, PatternLine{});
  standard.lines.assign(4, PatternLine{});
  const float sampleI[] = {100, 60, 55};  // already at the standard's scale
  const float standardI[] = {50, 50, 50};
  for (std::size_t k = 1; k <= 3; ++k) {
    matched.lines[k] = PatternLine{0.1f * static_cast<float>(k), 3.0f - static_cast<float>(k) / 2, sampleI[k - 1], 0};
    standard.lines[k].intensity = standardI[k - 1];
  }
  matched.count = standard.count = 3;
  SubtractInternalStandard(st);
  // Pair 1 exceeds by 50 > IEW: its excess 50 / K joins the rest; pair 2 exceeds by exactly IEW
  // and pair 3 by less, so both are pure internal standard.
  ASSERT_EQ(rest.count, 2);
  EXPECT_EQ(rest.lines[2].d, 2.5f);
  EXPECT_EQ(rest.lines[2].theta, 0.1f);
  EXPECT_EQ(rest.lines[2].intensity, 25);
  EXPECT_EQ(matched.lines[1].intensity, 50);
  EXPECT_EQ(matched.lines[2].intensity, 60);
}

TEST(AppliedMark, OneMarkForEachMethodAndForm) {
  EXPECT_EQ(AppliedMark(1, 2), " / (i-s) Applied (1,2)");
  EXPECT_EQ(AppliedMark(2, 3), " / (i-s) Applied (2,3)");
  EXPECT_EQ(AppliedMark(1, 4), "");
  EXPECT_EQ(AppliedMark(0, 1), "");
}

}  // namespace
}  // namespace tolvar
