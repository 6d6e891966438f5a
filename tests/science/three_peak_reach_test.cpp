// The reach of the three highest peaks is an upper bound of the match's own sum: a phase it
// passes over could never have been a candidate.
#include "science/three_peak_reach.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <limits>
#include <random>
#include <vector>

#include "science/match_lines.h"

namespace tolvar {
namespace {

struct Line {
  float d;
  float code = 0;
};

PatternSlot Pattern(std::initializer_list<Line> lines) {
  PatternSlot slot;
  slot.lines.assign(1, PatternLine{});
  for (const Line& line : lines) slot.lines.push_back(PatternLine{0, line.d, 50, line.code});
  slot.count = static_cast<float>(lines.size());
  return slot;
}

// The strongest line (7) has a sample line within 0.025; the second (5) and third (3) have none.
TEST(ThreePeakReach, CountsOnlyTheCodedLinesASampleLineCanReach) {
  const PatternSlot standard = Pattern({{4.25f, 7}, {3.5f}, {3.0f, 3}, {2.5f, 5}});
  const PatternSlot sample = Pattern({{4.26f}, {3.5f}, {2.4f}, {3.06f}});
  const SampleReach reach(sample, MatchWindow(0.025f));
  EXPECT_TRUE(ThreePeaksOutOfReach(standard, reach, 14));  // all three asked for
  EXPECT_TRUE(ThreePeaksOutOfReach(standard, reach, 7));
  EXPECT_FALSE(ThreePeaksOutOfReach(standard, reach, 6.5f));
  EXPECT_FALSE(ThreePeaksOutOfReach(standard, reach, 0));  // at least one
  // A window of 0.1 reaches the second and third too.
  EXPECT_FALSE(ThreePeaksOutOfReach(standard, SampleReach(sample, MatchWindow(0.1f)), 14));
}

// Where the bound cannot be exact, nothing is passed over.
TEST(ThreePeakReach, PassesOverNothingItCannotReasonAbout) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const PatternSlot sample = Pattern({{2.0f}});
  const SampleReach reach(sample, MatchWindow(0.025f));
  EXPECT_FALSE(ThreePeaksOutOfReach(Pattern({{4.0f, 7}, {3.0f, 2.5f}}), reach, 14));  // a code not whole
  EXPECT_FALSE(ThreePeaksOutOfReach(Pattern({{4.0f, 7}, {nan, 5}}), reach, 14));
  EXPECT_FALSE(ThreePeaksOutOfReach(Pattern({{4.0f, 7}}), SampleReach(Pattern({{nan}}), MatchWindow(0.025f)), 14));
  EXPECT_TRUE(ThreePeaksOutOfReach(Pattern({{4.0f, 7}, {3.0f, 5}}), reach, 14));
}

// Whether a standard line at d pairs with some sample line, by the rule itself: a sample line at
// or above d within the window at that line, or the nearest one at or below within the window at d.
bool PairsByTheRule(float d, const std::vector<float>& sample, const MatchWindow& window) {
  float below = -1;
  for (float s : sample) {
    if (s >= d && !(s - d > window.At(s))) return true;
    if (s <= d) below = std::max(below, s);
  }
  return below >= 0 && !(d - below > window.At(d));
}

// The quick answer for whole ranges of d agrees with the rule at every d, above all at the edges
// of the windows and of the ranges, to the last bit.
TEST(ThreePeakReach, TellsWhichLinesCanPairExactly) {
  std::mt19937 random(1218);
  std::uniform_real_distribution<float> dIn(0.3f, 20.0f);
  int pairs = 0, checked = 0;
  for (int round = 0; round < 200; ++round) {
    std::vector<float> lines;
    PatternSlot sample;
    sample.lines.assign(1, PatternLine{});
    sample.Lamda = 1.5406f;
    for (int i = 0, n = 1 + static_cast<int>(random() % 30); i < n; ++i) {
      lines.push_back(dIn(random));
      sample.lines.push_back({0, lines.back(), 50, 0});
    }
    sample.count = static_cast<float>(lines.size());
    const float w = 0.001f * static_cast<float>(1 + random() % 60);
    const MatchWindow window = random() % 4 == 0 ? MatchWindow(w, 0.1f, 1.5406f) : MatchWindow(w);
    const SampleReach reach(sample, window);
    std::vector<float> ds;
    for (float s : lines)
      for (float edge : {s, s - window.At(s), s + window.At(s), s - w, s + w}) {
        float up = edge, down = edge;
        for (int k = 0; k < 3; ++k) {
          ds.push_back(up);
          ds.push_back(down);
          up = std::nextafter(up, 100.0f);
          down = std::nextafter(down, 0.0f);
        }
      }
    for (int i = 0; i < 2000; ++i) ds.push_back(dIn(random));
    for (float d : ds) {
      const bool rule = PairsByTheRule(d, lines, window);
      ASSERT_EQ(reach.CanPair(d), rule) << "round " << round << " d " << d << " window " << w;
      pairs += rule;
      ++checked;
    }
  }
  EXPECT_GT(pairs, checked / 10);
  EXPECT_LT(pairs, checked - checked / 10);
}

// Random patterns, windows in d and in 2theta and thresholds: whenever the bound says "out of
// reach", the match's sum is at most the threshold.
TEST(ThreePeakReach, NeverPassesOverAPhaseTheMatchWouldKeep) {
  std::mt19937 random(20261215);
  std::uniform_real_distribution<float> dIn(0.8f, 6.0f);
  ParameterSet p;
  MatchWork work;
  std::array<PatternSlot, 4> results;
  MatchLists lists{results[0], results[1], results[2], results[3]};
  int passedOver = 0;
  for (int round = 0; round < 4000; ++round) {
    PatternSlot standard, sample;
    standard.lines.assign(1, PatternLine{});
    sample.lines.assign(1, PatternLine{});
    const int nStandard = 1 + static_cast<int>(random() % 30);
    const int nSample = 1 + static_cast<int>(random() % 40);
    for (int i = 0; i < nStandard; ++i) standard.lines.push_back({0, dIn(random), 10.0f + static_cast<float>(random() % 90), 0});
    for (int code : {7, 5, 3}) standard.lines[1 + random() % static_cast<unsigned>(nStandard)].code = static_cast<float>(code);
    for (int i = 0; i < nSample; ++i) {
      // Some sample lines sit right on a standard line, or half a window away.
      const float near = standard.lines[1 + random() % static_cast<unsigned>(nStandard)].d;
      const float d = random() % 3 == 0 ? near + (static_cast<float>(random() % 5) - 2) * 0.0125f : dIn(random);
      sample.lines.push_back({0, d, 10.0f + static_cast<float>(random() % 90), 0});
    }
    standard.count = static_cast<float>(nStandard);
    sample.count = static_cast<float>(nSample);
    sample.Lamda = 1.5406f;
    p.dErrorWindow = 0.005f * static_cast<float>(1 + random() % 8);
    p.dErrorTwoTheta = random() % 2 == 0 ? 0.0f : 0.05f * static_cast<float>(1 + random() % 4);
    const MatchWindow window = MatchWindowOf(p, sample);
    const SampleReach reach(sample, window);
    const MatchResult match = MatchLines(standard, sample, MatchSettings{p}, work, lists);
    for (float threshold : {0.0f, 2.5f, 6.0f, 7.0f, 11.0f, 14.0f}) {
      if (!ThreePeaksOutOfReach(standard, reach, threshold)) continue;
      ++passedOver;
      ASSERT_LE(match.figures.S3hp, threshold) << "round " << round << " threshold " << threshold;
    }
  }
  EXPECT_GT(passedOver, 1000);  // the bound is not trivially "never"
}

}  // namespace
}  // namespace tolvar
