#include "frame/match_phase.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "data/slot_lines.h"
#include "science/shell_sort.h"

namespace tolvar {
namespace {

using testing::CountOf;
using testing::LineOf;
using testing::PrepareMatch;
using testing::SetLines;

std::vector<float> Ds(const SessionState& st, int slot) {
  std::vector<float> ds;
  for (int j = 1; j <= CountOf(st, slot); ++j) ds.push_back(LineOf(st, slot, j).d);
  return ds;
}

std::vector<float> Intensities(const SessionState& st, int slot) {
  std::vector<float> is;
  for (int j = 1; j <= CountOf(st, slot); ++j) is.push_back(LineOf(st, slot, j).intensity);
  return is;
}

// A standard of six lines against a sample of eight; the d values are multiples of 2^-8 so
// every difference and sum below is exact in single precision.
//
//   standard (slot 1)          sample (slot 2)
//   A 4.25   100  code 7       s1 5.0         100
//   B 3.5     50  code 0       s2 4.2578125    43
//   C 3.0     60  code 3       s3 3.515625     20
//   D 2.5     80  code 5       s4 3.4921875    17
//   E 2.0     30  code 0       s5 3.25         12
//   F 1.5     40  code 0       s6 2.484375     10
//                              s7 2.00390625   60
//                              s8 1.25          8
//
// Merged, largest d first, with the walk (window 0.025):
//   5.0 (2)        next 4.2578125 also from the sample: s1 unmatched
//   4.2578125 (2)  next A 4.25: diff 0.0078125; A is 0.734375 from s3: pair s2-A, 3hp 7
//   3.515625 (2)   next B 3.5: diff 0.015625, but B is only 0.0078125 from s4: s3 unmatched
//   3.5 (1)        next s4: diff 0.0078125; the one after is a sample line: pair B-s4
//   3.25 (2)       next C 3.0: diff 0.25 > window: s5 unmatched
//   3.0 (1)        next D also from the standard: C unmatched
//   2.5 (1)        next s6: diff 0.015625; s7 after it from the sample: pair D-s6, 3hp 12
//   2.00390625 (2) next E: diff 0.00390625; F after it from the standard: pair s7-E
//   1.5 (1)        next s8: diff 0.25: F unmatched
//   1.25 (2)       next is the end of the list: s8 unmatched
// MAT = 4, S3hp = 7 + 5 = 12; unmatched sample s1 s3 s5 s8; unmatched standard C F.
//
// Pairs k = 1..4: It = 100, 50, 80, 30 (sum 260); Is = 43, 17, 10, 60 (sum 130).
//   R0 = 260 / 130 = 2; Is x R0 = 86, 34, 20, 120; |Is - It| = 14, 16, 60, 90, sum 180,
//   W0 = 180 / 4 = 45: pairs 1 and 2 are inside (14, 16 <= 45), 3 and 4 are not.
//   St = 100 + 50 = 150, Ss = 43 + 17 = 60, K = 150 / 60 = 2.5 (not below 1); ISF = 0.4.
//   Is x K = 107.5, 42.5, 25, 150; dI = Is - It = 7.5, -7.5, -55, 120;
//   W1 = (7.5 + 7.5 + 55 + 120) / 4 = 190 / 4 = 47.5 = IEW.
//   |dI| > 47.5: pair 3 (-55, standard stronger) is HIGHERI, pair 4 (+120) is LOWERI;
//   LOWERI = 1, HIGHERI = 1, USED = 4 - 2 = 2.
//   d differences 0.0078125, 0.0078125, 0.015625, 0.00390625: MAXdDEL = 0.015625,
//   SumDdel = 0.03515625, MdDEL = 0.03515625 / 4 + 0.0005 = 0.0087890625 + 0.0005 = 0.0092890625.
//   Sr = 190, Ss2 = 107.5 + 42.5 + 25 + 150 = 325, B = 190 / 325 = 38 / 65 = 0.58461538...,
//   R% = 58.461538...
//   MissThreshold = 10 / 2.5 + 47.5 = 51.5: C (60) is missing, F (40) is not; MIS = 1.
//   U = (4 - 1) / 4 = 0.75; V = 4 / 40 = 0.1.
//   AG = (1 - 0.92890625) + 1 / 2.5 + (1 - 38/65) + 0.1 + 0.75
//      = 0.07109375 + 0.4 + 0.41538461... + 0.1 + 0.75 = 1.73647836...
class HandWorkedMatch : public ::testing::Test {
 protected:
  void SetUp() override {
    PrepareMatch(st);
    st.parameters.dErrorWindow = 0.025f;
    st.parameters.minIntensityMissingLine = 10;
    st.parameters.iewMode = 0;
    SetLines(st, 1, {{4.25f, 100, 7}, {3.5f, 50}, {3.0f, 60, 3}, {2.5f, 80, 5}, {2.0f, 30}, {1.5f, 40}});
    SetLines(st, 2, {{5.0f, 100}, {4.2578125f, 43}, {3.515625f, 20}, {3.4921875f, 17}, {3.25f, 12},
                     {2.484375f, 10}, {2.00390625f, 60}, {1.25f, 8}});
    PatternSlot& standard = st.slots[1];
    standard.id = "33-1161";
    standard.title = "QUARTZ / SI O2";
    standard.elements = "SI O";
    standard.fileName = "TOLVAR.DB";
    standard.Lamda = 1.5406f;
    standard.scale = 1;
    standard.rir = 3.4f;
    PatternSlot& sample = st.slots[2];
    sample.id = "E6-1-15";
    sample.title = "Exercise";
    sample.elements = "SI ZN";
    sample.fileName = "E6.DI";
    sample.Lamda = 1.7889f;
    sample.scale = 0.5f;
  }
  SessionState st;
};

TEST_F(HandWorkedMatch, FiguresAsWorkedOut) {
  MatchPhase(st);
  const MatchFigures& m = st.match;
  EXPECT_EQ(m.MAT, 4);
  EXPECT_EQ(m.S3hp, 12);
  EXPECT_EQ(m.MIS, 1);
  EXPECT_EQ(m.K, 2.5f);
  EXPECT_EQ(m.ISF, 0.4f);
  EXPECT_EQ(m.IEW, 47.5f);
  EXPECT_EQ(m.LOWERI, 1);
  EXPECT_EQ(m.HIGHERI, 1);
  EXPECT_EQ(m.USED, 2);
  EXPECT_EQ(m.MAXdDEL, 0.015625f);
  EXPECT_EQ(m.SumDdel, 0.03515625f);
  EXPECT_FLOAT_EQ(m.MdDEL, 0.0092890625f);
  EXPECT_FLOAT_EQ(m.B, 0.58461538f);
  EXPECT_FLOAT_EQ(m.Rpct, 58.461538f);
  EXPECT_EQ(m.MissThreshold, 51.5f);
  EXPECT_NEAR(m.AG, 1.7364784, 2e-6);
}

TEST_F(HandWorkedMatch, ResultListsAndTheirSlotFields) {
  MatchPhase(st);
  EXPECT_EQ(Ds(st, 3), (std::vector<float>{5.0f, 3.515625f, 3.25f, 1.25f}));
  EXPECT_EQ(Ds(st, 4), (std::vector<float>{4.2578125f, 3.4921875f, 2.484375f, 2.00390625f}));
  EXPECT_EQ(Ds(st, 8), (std::vector<float>{4.25f, 3.5f, 2.5f, 2.0f}));
  EXPECT_EQ(Ds(st, 6), (std::vector<float>{3.0f}));
  // Slot 4 keeps the sample intensities in the standard's scale; the others are as read.
  EXPECT_EQ(Intensities(st, 4), (std::vector<float>{107.5f, 42.5f, 25, 150}));
  EXPECT_EQ(Intensities(st, 8), (std::vector<float>{100, 50, 80, 30}));
  EXPECT_EQ(Intensities(st, 3), (std::vector<float>{100, 20, 12, 8}));
  EXPECT_EQ(Intensities(st, 6), (std::vector<float>{60}));
  EXPECT_EQ(LineOf(st, 4, 1).theta, 4.2578125f / 10);  // theta travels with its line
  EXPECT_EQ(LineOf(st, 8, 3).theta, 2.5f / 10);

  struct Fields {
    int slot;
    float kind;
    float Lamda;
    float scale;
    const char* id;
  };
  const Fields expected[] = {{3, 3, 1.7889f, 0.5f, "E6-1-15"}, {4, 4, 1.7889f, 0.5f, "33-1161"},
                             {6, 6, 1.5406f, 1, "33-1161"},    {8, 8, 1.5406f, 1, "33-1161"}};
  for (const Fields& f : expected) {
    const PatternSlot& s = st.slots[static_cast<std::size_t>(f.slot)];
    EXPECT_EQ(s.kind, f.kind) << f.slot;
    EXPECT_EQ(s.Lamda, f.Lamda) << f.slot;
    EXPECT_EQ(s.scale, f.scale) << f.slot;
    EXPECT_EQ(s.id, f.id) << f.slot;
  }
  EXPECT_EQ(st.slots[3].title, "Exercise");
  EXPECT_EQ(st.slots[4].elements, "SI O");
  EXPECT_EQ(st.slots[8].rir, 3.4f);
  EXPECT_EQ(st.slots[3].rir, 0);  // left as it was
  // The inputs are untouched.
  EXPECT_EQ(Intensities(st, 2), (std::vector<float>{100, 43, 20, 17, 12, 10, 60, 8}));
  EXPECT_EQ(CountOf(st, 1), 6);
}

TEST_F(HandWorkedMatch, KeepScaleUsesTheGivenKForOneMatchOnly) {
  st.match.K = 4;
  st.keepScale = true;
  MatchPhase(st);
  EXPECT_FALSE(st.keepScale);
  EXPECT_EQ(st.match.K, 4);
  EXPECT_EQ(st.match.ISF, 0.25f);
  // Is x 4 = 172, 68, 40, 240 against 100, 50, 80, 30.
  EXPECT_EQ(Intensities(st, 4), (std::vector<float>{172, 68, 40, 240}));
  EXPECT_EQ(st.match.IEW, (72.0f + 18 + 40 + 210) / 4);
  MatchPhase(st);
  EXPECT_EQ(st.match.K, 2.5f);
}

TEST_F(HandWorkedMatch, FixedIewOnceServesOneMatchWithPairs) {
  st.parameters.fixedIew = 30;
  st.fixedIewOnce = true;
  MatchPhase(st);
  EXPECT_EQ(st.match.IEW, 30);
  EXPECT_FALSE(st.fixedIewOnce);
  // 30 < 55 and 30 < 120 as before; threshold 10 / 2.5 + 30 = 34 now makes F (40) missing too.
  EXPECT_EQ(st.match.MIS, 2);
  MatchPhase(st);
  EXPECT_EQ(st.match.IEW, 47.5f);
}

TEST_F(HandWorkedMatch, FixedIewOnceWaitsForAMatchWithPairs) {
  st.parameters.fixedIew = 30;
  st.fixedIewOnce = true;
  SetLines(st, 2, {{9.0f, 10}});
  MatchPhase(st);
  EXPECT_TRUE(st.fixedIewOnce);
}

TEST_F(HandWorkedMatch, FixedIewModeLeavesTheOneShotFlagSet) {
  st.parameters.iewMode = 1;
  st.parameters.fixedIew = 100;
  st.fixedIewOnce = true;
  MatchPhase(st);
  EXPECT_EQ(st.match.IEW, 100);
  EXPECT_TRUE(st.fixedIewOnce);
  EXPECT_EQ(st.match.LOWERI, 1);  // only +120 lies outside 100
  EXPECT_EQ(st.match.HIGHERI, 0);
}

TEST_F(HandWorkedMatch, NoPairsKeepsThePreviousFiguresAndClearsKeepScale) {
  MatchPhase(st);
  MatchFigures before = st.match;
  SetLines(st, 2, {{9.0f, 10}, {8.9f, 5}});
  st.keepScale = true;
  MatchPhase(st);
  EXPECT_FALSE(st.keepScale);
  EXPECT_EQ(st.match.MAT, 0);
  EXPECT_EQ(st.match.S3hp, 0);
  EXPECT_EQ(st.match.MIS, before.MIS);
  EXPECT_EQ(st.match.K, before.K);
  EXPECT_EQ(st.match.AG, before.AG);
  EXPECT_EQ(CountOf(st, 6), 6);  // every standard line stays, however weak
  EXPECT_EQ(CountOf(st, 3), 2);
  EXPECT_EQ(CountOf(st, 4), 0);
  EXPECT_EQ(CountOf(st, 8), 0);
}

// Pairing cases: one standard and a few sample lines, and which sample line (if any) pairs.
TEST(MatchPhasePairing, WindowAndNearestNeighbourRules) {
  struct Case {
    const char* what;
    float window;
    std::vector<float> standard;
    std::vector<float> sample;
    std::vector<float> pairedSample;  // d of the sample line of each pair
  };
  const Case cases[] = {
      {"difference exactly the window", 0.025f, {0.025f}, {0.05f}, {0.05f}},
      {"exactly the window, exact operands", 0.03125f, {3.0f}, {3.03125f}, {3.03125f}},
      {"a little more than the window", 0.03125f, {3.0f}, {3.0312505f}, {}},
      // 3.025 is stored as 3.02500009..., so it lies outside the stored window 0.025.
      {"window in single precision", 0.025f, {3.0f}, {3.025f}, {}},
      {"the closer of two sample lines", 0.025f, {3.340f}, {3.352f, 3.335f}, {3.335f}},
      {"midway pairs the larger d", 0.025f, {3.0f}, {3.0078125f, 2.9921875f}, {3.0078125f}},
      {"sample line between two standards", 0.025f, {3.01f, 3.0f}, {2.995f}, {2.995f}},
      {"one sample line, two standards", 0.025f, {3.0f, 2.99f}, {3.005f}, {3.005f}},
      {"same-slot neighbours never pair", 0.025f, {5.0f}, {3.0f, 3.0001f}, {}},
      {"no sample lines", 0.025f, {3.0f}, {}, {}},
  };
  for (const Case& c : cases) {
    SessionState st;
    PrepareMatch(st);
    st.parameters.dErrorWindow = c.window;
    PatternSlot& standard = st.slots[1];
    PatternSlot& sample = st.slots[2];
    for (std::size_t j = 0; j < c.standard.size(); ++j) standard.lines[j + 1] = {0, c.standard[j], 50, 7};
    for (std::size_t j = 0; j < c.sample.size(); ++j) sample.lines[j + 1] = {0, c.sample[j], 50, 0};
    standard.count = static_cast<float>(c.standard.size());
    sample.count = static_cast<float>(c.sample.size());
    MatchPhase(st);
    EXPECT_EQ(Ds(st, 4), c.pairedSample) << c.what;
    EXPECT_EQ(CountOf(st, 3) + CountOf(st, 4), static_cast<int>(c.sample.size())) << c.what;
    EXPECT_EQ(CountOf(st, 8) + static_cast<int>(st.slots[6].count), static_cast<int>(c.standard.size()))
        << c.what;
  }
}

TEST(MatchPhasePairing, LeftoverStandardLineIsMissingWhenStrongEnough) {
  // One sample line, two standard lines in its window: 3.0 pairs, 2.99 is left over.
  // Identical intensities: K = 1, IEW = 0, threshold = 10 / 1 + 0 = 10.
  for (float leftover : {9.9f, 10.0f}) {
    SessionState st;
    PrepareMatch(st);
    SetLines(st, 1, {{3.0f, 50, 7}, {2.99f, leftover}});
    SetLines(st, 2, {{3.005f, 50}});
    MatchPhase(st);
    EXPECT_EQ(st.match.MIS, leftover >= 10 ? 1 : 0) << leftover;
    EXPECT_EQ(CountOf(st, 6), leftover >= 10 ? 1 : 0) << leftover;
  }
}

TEST(MatchPhaseFigures, WeakStandardGivesScaleFactorOne) {
  SessionState st;
    PrepareMatch(st);
  SetLines(st, 1, {{3.0f, 10, 7}, {2.0f, 5, 5}});
  SetLines(st, 2, {{3.0f, 100}, {2.0f, 50}});
  MatchPhase(st);
  EXPECT_EQ(st.match.K, 1);
  EXPECT_EQ(st.match.ISF, 1);
  EXPECT_EQ(Intensities(st, 4), (std::vector<float>{100, 50}));
}

TEST(MatchPhaseFigures, PairsAtTheMeanDifferenceCountForTheScale) {
  // It = 100, 50, 40, 60 and Is = 100, 40, 30, 80: both sums 250, R0 = 1; differences 0, 10, 10,
  // 20, mean W0 = 10. Pairs 1 to 3 are inside: K = (100 + 50 + 40) / (100 + 40 + 30) = 190 / 170.
  SessionState st;
  PrepareMatch(st);
  SetLines(st, 1, {{4.0f, 100, 7}, {3.0f, 50}, {2.0f, 40}, {1.5f, 60}});
  SetLines(st, 2, {{4.0f, 100}, {3.0f, 40}, {2.0f, 30}, {1.5f, 80}});
  MatchPhase(st);
  EXPECT_FLOAT_EQ(st.match.K, 190.0f / 170.0f);
}

TEST(MatchPhaseFigures, FixedWindowZeroCountsEveryDifference) {
  // Scale 1 (equal sums); the pairs differ by 0, +5 and -5.
  SessionState st;
    PrepareMatch(st);
  st.parameters.iewMode = 1;
  st.parameters.fixedIew = 0;
  SetLines(st, 1, {{4.0f, 100, 7}, {3.0f, 40, 5}, {2.0f, 60, 3}});
  SetLines(st, 2, {{4.0f, 100}, {3.0f, 45}, {2.0f, 55}});
  MatchPhase(st);
  EXPECT_EQ(st.match.K, 1);
  EXPECT_EQ(st.match.IEW, 0);
  EXPECT_EQ(st.match.LOWERI, 1);
  EXPECT_EQ(st.match.HIGHERI, 1);
  EXPECT_EQ(st.match.USED, 1);
}

// A perfect match of n lines: identical d and intensity. MdDEL = 0 + 0.0005, B = 0, K = 1, U = 1.
float PerfectMatchAg(int n) {
  SessionState st;
    PrepareMatch(st);
  for (int j = 1; j <= n; ++j) {
    float d = 10.0f - 0.125f * static_cast<float>(j);
    st.slots[1].lines[static_cast<std::size_t>(j)] = {0, d, 50, j == 1 ? 7.0f : 0.0f};
    st.slots[2].lines[static_cast<std::size_t>(j)] = {0, d, 50, 0};
  }
  st.slots[1].count = st.slots[2].count = static_cast<float>(n);
  MatchPhase(st);
  EXPECT_EQ(st.match.MAT, n);
  EXPECT_EQ(st.match.MdDEL, 0.0005f);
  EXPECT_EQ(st.match.B, 0);
  return st.match.AG;
}

TEST(MatchPhaseFigures, MatchedLinesTermStopsAtFortyLines) {
  // AG = (1 - 0.05) + 1 + 1 + V + 1 with V = n / 40, at most 1.
  EXPECT_NEAR(PerfectMatchAg(20), 4.45, 1e-6);
  EXPECT_NEAR(PerfectMatchAg(40), 4.95, 1e-6);
  EXPECT_EQ(PerfectMatchAg(60), PerfectMatchAg(40));
}

TEST(MatchPhaseFigures, ZeroSampleIntensitiesGiveScaleOneWithoutFailing) {
  SessionState st;
    PrepareMatch(st);
  SetLines(st, 1, {{3.0f, 100, 7}, {2.0f, 50, 5}});
  SetLines(st, 2, {{3.0f, 0}, {2.0f, 0}});
  MatchPhase(st);
  EXPECT_EQ(st.match.MAT, 2);
  EXPECT_EQ(st.match.K, 1);
  EXPECT_EQ(st.match.B, 0);  // no sample intensity to compare with
  EXPECT_TRUE(std::isfinite(st.match.AG));
}

TEST(MatchPhaseFigures, UnusableKeptScaleIsReplacedByAFreshOne) {
  SessionState st;
    PrepareMatch(st);
  SetLines(st, 1, {{3.0f, 100, 7}, {2.0f, 50, 5}});
  SetLines(st, 2, {{3.0f, 50}, {2.0f, 25}});
  st.match.K = 0;
  st.keepScale = true;
  MatchPhase(st);
  EXPECT_EQ(st.match.K, 2);
  EXPECT_FALSE(st.keepScale);
}

TEST(MatchPhaseFigures, UnsizedStoresAreSizedByTheFirstMatch) {
  SessionState st;  // slots without lines, as before start-up
  st.slots[1].count = 3;  // a count the slot does not hold
  MatchPhase(st);
  EXPECT_EQ(st.match.MAT, 0);
  EXPECT_EQ(st.matchWork.merged.size(), 2u * 140 + 3);
}

}  // namespace
}  // namespace tolvar

namespace tolvar {
namespace {

// The merged list is the Shell sort of the standard's lines followed by the sample's, whether the
// lines come sorted and distinct (merged in one pass) or not: equal d values across and within the
// slots, lines out of order, and NaN.
TEST(MatchPhaseMerge, MergedListIsTheShellSortOfBothSlots) {
  std::mt19937 random(11);
  for (int round = 0; round < 400; ++round) {
    SessionState st;
    testing::PrepareMatch(st);
    const int kinds = round % 4;  // 0 distinct and sorted, 1 ties, 2 unsorted, 3 a NaN
    std::vector<MergedLine> expected(1);
    for (int slot : {1, 2}) {
      PatternSlot& s = st.slots[static_cast<std::size_t>(slot)];
      const int count = static_cast<int>(random() % 12);
      std::vector<float> ds;
      for (int j = 0; j < count; ++j) ds.push_back(static_cast<float>(random() % (kinds == 1 ? 8 : 100000)) / 1000 + 1);
      if (kinds != 2) std::sort(ds.rbegin(), ds.rend());
      if (kinds == 3 && count > 0) ds[random() % ds.size()] = std::numeric_limits<float>::quiet_NaN();
      for (int j = 1; j <= count; ++j) {
        PatternLine& line = s.lines[static_cast<std::size_t>(j)];
        line = PatternLine{};
        line.d = ds[static_cast<std::size_t>(j - 1)];
        line.intensity = static_cast<float>(j * 10 + slot);
        line.theta = static_cast<float>(j);
        expected.push_back(MergedLine{line.d, line.intensity, line.code, line.theta, slot});
      }
      s.count = static_cast<float>(count);
    }
    const int n = static_cast<int>(expected.size()) - 1;
    ShellSort(expected, n, &MergedLine::d, SortDirection::Descending);
    MatchPhase(st);
    for (int e = 1; e <= n; ++e) {
      SCOPED_TRACE("round " + std::to_string(round) + ", entry " + std::to_string(e));
      const MergedLine& got = st.matchWork.merged[static_cast<std::size_t>(e)];
      const MergedLine& want = expected[static_cast<std::size_t>(e)];
      EXPECT_EQ(std::bit_cast<std::uint32_t>(got.d), std::bit_cast<std::uint32_t>(want.d));
      EXPECT_EQ(got.intensity, want.intensity);
      EXPECT_EQ(got.theta, want.theta);
      EXPECT_EQ(got.slot, want.slot);
    }
    EXPECT_EQ(st.matchWork.merged[static_cast<std::size_t>(n) + 1].slot, 0);
    EXPECT_EQ(st.matchWork.merged[static_cast<std::size_t>(n) + 2].slot, 0);
  }
}

}  // namespace
}  // namespace tolvar
