// The match core on plain data: lines in, result lists and figures out, with no session.
#include "science/match_lines.h"

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <vector>

namespace tolvar {
namespace {

struct Line {
  float d;
  float intensity;
  float code = 0;
};

// Lines count from 1, so a placeholder goes in first. The angle is just d / 10, not one worked out
// from a wavelength.
PatternSlot Pattern(std::initializer_list<Line> lines) {
  PatternSlot slot;
  slot.lines.assign(1, PatternLine{});
  for (const Line& line : lines) slot.lines.push_back(PatternLine{line.d / 10, line.d, line.intensity, line.code});
  slot.count = static_cast<float>(lines.size());
  return slot;
}

std::vector<float> Ds(const PatternSlot& slot) {
  std::vector<float> ds;
  for (int j = 1; j <= slot.Count(); ++j) ds.push_back(slot.lines[static_cast<std::size_t>(j)].d);
  return ds;
}

// With equal weights no part of the score outweighs another. Mode 0 has the intensity window
// derived from the data, and fixedIew is a 5 that can be told apart from the derived 47.5.
ParameterSet UnitWeights() {
  ParameterSet p;
  p.dErrorWindow = 0.025f;
  p.minIntensityMissingLine = 10;
  p.iewMode = 0;
  p.fixedIew = 5;
  p.weightD = p.weightQuantIntensity = p.weightQualIntensity = p.weightMatchedLines = p.weightMissingLines = 1;
  return p;
}

// The six-line standard and eight-line sample worked out by hand beside MatchPhase's test
// (tests/frame/match_phase_test.cpp), here given as plain lines.
class MatchLinesTest : public ::testing::Test {
 protected:
  PatternSlot standard = Pattern({{4.25f, 100, 7}, {3.5f, 50}, {3.0f, 60, 3}, {2.5f, 80, 5}, {2.0f, 30}, {1.5f, 40}});
  PatternSlot sample = Pattern({{5.0f, 100},
                                {4.2578125f, 43},
                                {3.515625f, 20},
                                {3.4921875f, 17},
                                {3.25f, 12},
                                {2.484375f, 10},
                                {2.00390625f, 60},
                                {1.25f, 8}});
  ParameterSet parameters = UnitWeights();
  MatchWork work;
  std::array<PatternSlot, 4> results;
  MatchLists lists{results[0], results[1], results[2], results[3]};

  // The slots are read at the call, so a test may replace sample first. The work area and lists
  // are the fixture's, and results must stay declared before lists, which is built from its
  // elements.
  MatchResult Match(const MatchSettings& settings) { return MatchLines(standard, sample, settings, work, lists); }
};

TEST_F(MatchLinesTest, ListsAndFiguresAsWorkedOut) {
  const MatchResult r = Match(MatchSettings{parameters});
  EXPECT_EQ(r.counts.pairs, 4);
  EXPECT_EQ(r.counts.s3hp, 12);
  EXPECT_EQ(Ds(lists.unmatchedSample), (std::vector<float>{5.0f, 3.515625f, 3.25f, 1.25f}));
  // Both 3.515625 and 3.4921875 lie within 0.025 of the standard's 3.5; the nearer one, 0.0078
  // away, is paired and the other stays unmatched.
  EXPECT_EQ(Ds(lists.matchedSample), (std::vector<float>{4.2578125f, 3.4921875f, 2.484375f, 2.00390625f}));
  EXPECT_EQ(Ds(lists.matchedStandard), (std::vector<float>{4.25f, 3.5f, 2.5f, 2.0f}));
  EXPECT_EQ(Ds(lists.unmatchedStandard), (std::vector<float>{3.0f}));  // F (40) is below 51.5
  const MatchFigures& m = r.figures;
  EXPECT_EQ(m.MAT, 4);
  EXPECT_EQ(m.MIS, 1);
  EXPECT_EQ(m.K, 2.5f);
  EXPECT_EQ(m.IEW, 47.5f);
  // Scaled by 2.5, the matched sample intensities are 107.5, 42.5, 25 and 150 against 100, 50, 80
  // and 30. With a window of 47.5 only the 25 is too low and only the 150 too high.
  EXPECT_EQ(m.LOWERI, 1);
  EXPECT_EQ(m.HIGHERI, 1);
  EXPECT_EQ(m.MissThreshold, 51.5f);
  EXPECT_FLOAT_EQ(m.MdDEL, 0.0092890625f);
  EXPECT_FLOAT_EQ(m.B, 38.0f / 65.0f);
  EXPECT_NEAR(m.AG, 1.73647836, 1e-5);
  // The matched sample intensities end in the standard's scale; the inputs are untouched.
  EXPECT_EQ(lists.matchedSample.lines[1].intensity, 107.5f);
  EXPECT_EQ(sample.lines[2].intensity, 43);
  EXPECT_EQ(standard.lines[1].intensity, 100);
}

TEST_F(MatchLinesTest, SettingsKeepAScaleAndFixTheWindow) {
  struct Case {
    float keptScale;
    bool fixedIewOnce;
    float k;
    float iew;
  };
  // A usable kept scale is taken as it is; zero, negative or infinite ones give a fresh K.
  for (const Case& c : {Case{2, false, 2, 0}, Case{0, false, 2.5f, 47.5f}, Case{-1, false, 2.5f, 47.5f},
                        Case{1.0f / 0.0f, false, 2.5f, 47.5f}, Case{0, true, 2.5f, 5}}) {
    SCOPED_TRACE(c.keptScale);
    const MatchResult r = Match(MatchSettings{parameters, c.keptScale, c.fixedIewOnce});
    EXPECT_EQ(r.figures.K, c.k);
    // An iew of 0 in the table means that the window is not checked for that case.
    if (c.iew > 0) {
      EXPECT_EQ(r.figures.IEW, c.iew);
    }
  }
}

TEST_F(MatchLinesTest, NoPairsGiveNoFigures) {
  // Both lines lie far above the standard's largest d, 4.25, so nothing can pair.
  sample = Pattern({{9.0f, 100}, {8.0f, 50}});
  const MatchResult r = Match(MatchSettings{parameters});
  EXPECT_EQ(r.counts.pairs, 0);
  EXPECT_EQ(r.figures.MAT, 0);
  EXPECT_EQ(r.figures.K, 0);  // never derived
  EXPECT_EQ(lists.unmatchedSample.Count(), 2);
  EXPECT_EQ(lists.unmatchedStandard.Count(), 6);  // without pairs no line is judged missing
}

TEST_F(MatchLinesTest, AFullWorkAreaIsNotGrown) {
  work.Reserve(140);
  // Room for two full patterns of 140 lines and the placeholder at 0.
  for (PatternSlot& list : results) list.lines.assign(2 * 140 + 1, PatternLine{});
  const MergedLine* merged = work.merged.data();
  const PatternLine* matched = results[1].lines.data();
  Match(MatchSettings{parameters});
  // A vector that had to grow would have moved its data, so an unchanged address shows that the
  // reserved space was enough.
  EXPECT_EQ(work.merged.data(), merged);
  EXPECT_EQ(results[1].lines.data(), matched);
}

}  // namespace
}  // namespace tolvar
