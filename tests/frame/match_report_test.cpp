#include "frame/match_report.h"

#include <gtest/gtest.h>

#include <string>

#include "data/peak_codes.h"
#include "data/slot_lines.h"
#include "frame/match_phase.h"
#include "platform/console.h"

namespace tolvar {
namespace {

using testing::CountOf;
using testing::LineOf;
using testing::PrepareMatch;
using testing::SetLines;

// A standard of five lines against a sample of four, d values exact in binary; theta is d / 10,
// so a 2-theta in degrees is 11.459156 x d.
//
//   merged, largest d first          walk (window 0.025)
//   s1 4.0078125  50  (sample)       pair s1-A, d-DEL -0.0078125
//   A  4.0       100  code 7
//   B  3.0        50  code 3         pair B-s2, d-DEL 0.00390625
//   s2 2.99609375 25
//   s3 2.5        10                 unmatched sample line
//   C  2.0         4                 unmatched, too weak to be missing
//   D  1.5        80  code 5         unmatched, missing
//   s4 1.2578125  50                 pair s4-E, d-DEL -0.0078125
//   E  1.25       50
//
// R0 = 200 / 125 = 1.6; scaled Is 80, 40, 80 against It 100, 50, 50: W0 = 60 / 3 = 20, pairs 1
// and 2 inside, K = 150 / 75 = 2. K x Is = 100, 50, 100; IEW = W1 = 50 / 3 = 16.666666: pair 3
// is 50 stronger in the sample (a shared line). MissThreshold = 10 / 2 + 16.67 = 21.67, so D is
// missing and C is not. MdDEL = 0.01953125 / 3 + 0.0005; B = 50 / 250 = 0.2;
// AG = (1 - 100 x MdDEL) + 1 / 2 + 0.8 + 3 / 40 + 2 / 3 = 2.340625.
class MatchReportTest : public ::testing::Test {
 protected:
  MatchReportTest() { Fill(st); }

  static void Fill(SessionState& st) {
    PrepareMatch(st);
    SetLines(st, 1, {{4.0f, 100, 7}, {3.0f, 50, 3}, {2.0f, 4}, {1.5f, 80, 5}, {1.25f, 50}});
    SetLines(st, 2, {{4.0078125f, 50}, {2.99609375f, 25}, {2.5f, 10}, {1.2578125f, 50}});
    PatternSlot& standard = st.slots[1];
    standard.id = "33-1161*";
    standard.title = "QUARTZ / SI O2      ";
    standard.fileName = "TOLVAR.DB";
    standard.Lamda = 1.5406f;
    standard.scale = 1;
    PatternSlot& sample = st.slots[2];
    sample.id = "ABC";
    sample.title = "MY SAMPLE";
    sample.fileName = "ABC.DI";
    sample.Lamda = 1.5406f;
    sample.scale = 0.5f;
  }

  // Rows whose text starts with the given characters.
  int RowsStartingWith(std::string_view start) const {
    int rows = 0;
    for (int row = 1; row <= 24; ++row) rows += console.RowText(row).starts_with(start);
    return rows;
  }

  std::string Text(int row, int col, int length) const { return console.RowText(row).substr(col - 1, length); }

  int NonBlankRows() const {
    int rows = 0;
    for (int row = 1; row <= 24; ++row) rows += console.RowText(row) != std::string(80, ' ');
    return rows;
  }

  Console console;
  SessionState st;
};

constexpr const char* kSummaryHeader = "AGREEMENT    Md-DEL   MATCH  MISSING  3hp      PhaseID  FORMULA/NAME";
constexpr const char* kSummary = "    2.341  0.006510     3       1     103      33-1161* QUARTZ / SI O2";

TEST_F(MatchReportTest, ListsEachLineAsTheWalkClassifiesItThenTheFigures) {
  MatchReport(console, st);
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));
  EXPECT_EQ(console.RowText(2), "d-STANDARD  INTENSITY  2*THETA   d-SAMPLE  INTESITY  2*THETA    d-DEL   2*TH-DEL");
  EXPECT_EQ(console.RowText(3), "    4.0000  100.0000   45.8366    4.0078   50.0000   45.9261   -0.0078   -0.0895");
  EXPECT_EQ(console.RowText(4), "    3.0000   50.0000   34.3775    2.9961   25.0000   34.3327    0.0039    0.0448");
  EXPECT_EQ(Text(5, 1, 60), std::string(30, ' ') + "    2.5000   10.0000   28.6479");
  EXPECT_EQ(Text(6, 1, 32), "    2.0000    4.0000   22.9183  ");
  EXPECT_EQ(Text(7, 1, 32), "    1.5000   80.0000   17.1887  ");
  EXPECT_EQ(console.RowText(8), "    1.2500   50.0000   14.3239    1.2578   50.0000   14.4135   -0.0078   -0.0895");
  EXPECT_EQ(console.RowText(9), std::string(80, ' '));
  EXPECT_EQ(console.RowText(10).substr(0, 68), kSummaryHeader);
  EXPECT_EQ(console.At(10, 1).fg, 9);
  // The Md-DEL column is the mean d difference, without the 0.0005 of the figure of merit.
  EXPECT_EQ(console.RowText(11).substr(0, 70), kSummary);
  EXPECT_EQ(console.At(11, 5).fg, 14);
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_FLOAT_EQ(st.match.MdDEL, 0.01953125f / 3 + 0.0005f);
  EXPECT_NEAR(st.match.AG, 2.340625, 2e-6);
}

TEST_F(MatchReportTest, LeavesWhatMatchPhaseLeavesAndTheDeviationsOfThePairs) {
  SessionState byMatch;
  Fill(byMatch);
  MatchPhase(byMatch);
  MatchReport(console, st);
  for (int slot : {3, 4, 6, 8}) {
    ASSERT_EQ(CountOf(st, slot), CountOf(byMatch, slot)) << "slot " << slot;
    for (int j = 1; j <= CountOf(st, slot); ++j) {
      EXPECT_EQ(LineOf(st, slot, j).d, LineOf(byMatch, slot, j).d) << slot << ":" << j;
      EXPECT_EQ(LineOf(st, slot, j).intensity, LineOf(byMatch, slot, j).intensity) << slot << ":" << j;
    }
    EXPECT_EQ(st.slots[slot].fileName, byMatch.slots[slot].fileName);
  }
  const MatchFigures& m = st.match;
  const MatchFigures& want = byMatch.match;
  for (auto field : {&MatchFigures::MAT, &MatchFigures::MIS, &MatchFigures::S3hp, &MatchFigures::K,
                     &MatchFigures::IEW, &MatchFigures::LOWERI, &MatchFigures::MdDEL, &MatchFigures::B,
                     &MatchFigures::MissThreshold, &MatchFigures::AG})
    EXPECT_EQ(m.*field, want.*field);

  ASSERT_EQ(st.dDelta.size(), 4u);
  ASSERT_EQ(st.tthDelta.size(), 4u);
  EXPECT_EQ(st.dDelta[1], 4.0f - 4.0078125f);
  EXPECT_EQ(st.dDelta[2], 3.0f - 2.99609375f);
  EXPECT_EQ(st.tthDelta[3], 2 * (1.25f / 10 - 1.2578125f / 10));
}

TEST_F(MatchReportTest, DerivesItsOwnScaleYetLeavesAKeptScaleForTheNextMatch) {
  st.keepScale = true;
  st.match.K = 5;
  st.fixedIewOnce = true;
  st.parameters.fixedIew = 10;
  MatchReport(console, st);
  EXPECT_EQ(st.match.K, 2);
  EXPECT_TRUE(st.keepScale);
  // The one-shot window is used and spent as by any match.
  EXPECT_EQ(st.match.IEW, 10);
  EXPECT_FALSE(st.fixedIewOnce);
}

TEST_F(MatchReportTest, WithoutPairsEveryLineIsListedAndNoSummaryIsWritten) {
  SetLines(st, 2, {{0.9f, 10}, {0.8f, 20}});
  MatchReport(console, st);
  EXPECT_EQ(NonBlankRows(), 8);  // the header, five standard lines and two sample lines
  EXPECT_EQ(Text(3, 1, 10), "    4.0000");
  EXPECT_EQ(Text(9, 31, 10), "    0.8000");
  EXPECT_EQ(RowsStartingWith("AGREEMENT"), 0);
  EXPECT_EQ(st.match.MAT, 0);
  EXPECT_EQ(CountOf(st, 6), 5);  // every standard line stays unmatched
  EXPECT_EQ(st.dDelta.size(), 1u);
}

TEST_F(MatchReportTest, TheKReportScalesTheSampleAndMarksSharedLines) {
  MatchPhase(st);
  console.Cls();
  ScaledMatchReport(console, st);
  EXPECT_EQ(console.RowText(2), "d-STANDARD  INTENSITY  2*THETA   d-SAMPLE K*INTESITY 2*THETA   d-DELTA   I-DELTA");
  EXPECT_EQ(console.RowText(3), "    4.0000  100.0000   45.8366    4.0078  100.0000   45.9261   -0.0078    0.0000");
  EXPECT_EQ(console.RowText(4), "    3.0000   50.0000   34.3775    2.9961   50.0000   34.3327    0.0039    0.0000");
  EXPECT_EQ(Text(5, 1, 60), std::string(30, ' ') + "    2.5000   20.0000   28.6479");
  // C (intensity 4) is below the missing threshold and appears nowhere; D is missing.
  EXPECT_EQ(Text(6, 1, 32), "    1.5000   80.0000   17.1887  ");
  // The sample line 50 stronger than its standard line (more than IEW) follows an empty line.
  EXPECT_EQ(console.RowText(7), std::string(80, ' '));
  EXPECT_EQ(console.RowText(8), "    1.2500   50.0000   14.3239    1.2578  100.0000   14.4135   -0.0078   50.0000");
  EXPECT_EQ(console.RowText(10).substr(0, 68), kSummaryHeader);
  EXPECT_EQ(console.RowText(11).substr(0, 70), kSummary);

  EXPECT_EQ(CountOf(st, 6), 1);
  EXPECT_EQ(LineOf(st, 6, 1).d, 1.5f);
  EXPECT_EQ(LineOf(st, 4, 3).intensity, 100);
  EXPECT_EQ(LineOf(st, 3, 1).intensity, 10);  // unmatched sample lines keep their own scale
  EXPECT_FLOAT_EQ(st.match.Rpct, 20);
}

TEST_F(MatchReportTest, TheKReportUsesTheLastMatchFiguresAndKeepsTheFileNames) {
  MatchPhase(st);
  st.match.K = 4;           // as if a typed scale had been used by the last match
  st.match.MdDEL = 0.0105f;  // shown as 0.010000
  st.slots[3].fileName = "KEPT";
  ScaledMatchReport(console, st);
  EXPECT_EQ(Text(4, 41, 10), "  200.0000");
  // Every pair now has a stronger sample line, so each follows an empty line.
  EXPECT_EQ(Text(13, 1, 19), "    1.742  0.010000");
  EXPECT_NEAR(st.match.AG, (1 - 1.05) + 0.25 + 0.8 + 0.075 + 2.0 / 3, 2e-6);
  EXPECT_EQ(st.slots[3].fileName, "KEPT");
}

TEST_F(MatchReportTest, PhaseListingShowsTheThreeStrongestLinesOfEachSlotWithLines) {
  st.slots[1].lines[1].code = 0;
  AssignPeakCodes(st, 1);
  st.slots[0].lines[1].d = 0;  // a slot without lines is passed over
  PhaseListing(console, st, 0, 1);
  const char* rows[] = {"",
                        "The PhaseID IS ( 33-1161* ) AND The Phase NO. IS (  1  ).",
                        "",
                        "LAMDA =  1.5406       NO. OF REFLECTIONS =  5",
                        "",
                        "THE HIGHEST THREE REFLECTIONS :",
                        "",
                        "        d         I",
                        "     4.0000   100.0000",
                        "     1.5000    80.0000",
                        "     3.0000    50.0000",
                        "",
                        "MAX.(I) =  100       SCALE(I) =  1"};
  for (int i = 0; i < 13; ++i) {
    std::string text = console.RowText(i + 1);
    text.erase(text.find_last_not_of(' ') + 1);
    EXPECT_EQ(text, rows[i]) << "row " << i + 1;
  }
}

}  // namespace
}  // namespace tolvar
