// The peak search on synthetic scans with known peaks, and on the shipped LaB6 scans.
#include "science/peak_search.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <numbers>

#include "data/scan_file.h"
#include "data/scan_fixtures.h"
#include "science/peak_detection.h"
#include "science/peak_lines.h"
#include "synthetic_scan.h"

namespace tolvar {
namespace {

using testing::SyntheticScan;
using testing::TruePeak;

const Peak* Near(const std::vector<Peak>& peaks, double twoTheta, double within) {
  for (const Peak& p : peaks)
    if (std::fabs(p.twoTheta - twoTheta) <= within) return &p;
  return nullptr;
}

// Strong, medium and weak peaks on a sloping background of 200 counts a step.
SyntheticScan ThreePeaks(std::uint64_t seed) {
  SyntheticScan s;
  s.peaks = {{20, 5000, 0.1}, {35, 400, 0.12}, {50, 100, 0.12}};
  s.seed = seed;
  return s;
}

PeakSearchResult Search(const Scan& scan, double sigma = 5) {
  PeakSearchSettings settings;
  settings.sigma = sigma;
  settings.radiation = scan.radiation;
  return FindPeaks(scan, settings);
}

TEST(FindPeaks, FindsEveryPeakOfANoisyScanAndMeasuresIt) {
  for (std::uint64_t seed = 1; seed <= 5; ++seed) {
    SCOPED_TRACE(seed);
    const SyntheticScan s = ThreePeaks(seed);
    const PeakSearchResult r = Search(s.Make());
    ASSERT_EQ(r.error, "");
    EXPECT_GT(r.typicalFwhm, 0.09);
    EXPECT_LT(r.typicalFwhm, 0.15);
    EXPECT_NEAR(r.noiseFactor, 1, 0.1);
    ASSERT_EQ(r.peaks.size(), 3u);
    for (const TruePeak& t : s.peaks) {
      const Peak* p = Near(r.peaks, t.twoTheta, t.fwhm / 2);
      ASSERT_NE(p, nullptr) << t.twoTheta;
      EXPECT_GE(p->significance, 5);
      const double noise = std::sqrt(s.background) / t.height;  // of one point, relative
      EXPECT_NEAR(p->twoTheta, t.twoTheta, t.fwhm * std::max(0.02, 2 * noise)) << t.twoTheta;
      EXPECT_NEAR(p->height, t.height, t.height * std::max(0.03, 2 * noise)) << t.twoTheta;
      EXPECT_NEAR(p->fwhm, t.fwhm, t.fwhm * std::max(0.05, 3 * noise)) << t.twoTheta;
      EXPECT_NEAR(p->area, t.Area(), t.Area() * std::max(0.03, 3 * noise)) << t.twoTheta;
    }
    // The background is found under the peaks too: at 20 degrees the scan's 200 - 10.
    EXPECT_NEAR(r.background[500], 190, 8);
  }
}

TEST(DetectPeaks, ABroadWeakPeakIsFoundByTheWiderFilterAlone) {
  // In points: a sharp peak of the typical width 6.5 and a broad one of 30, on counts of 200.
  std::vector<double> net, variances;
  for (int i = 0; i < 600; ++i) {
    net.push_back(testing::Gaussian(i, {150, 1000, 6.5}) + testing::Gaussian(i, {400, 60, 30}));
    variances.push_back(200 + net.back());
  }
  const std::vector<PeakCandidate> found = DetectPeaks(net, variances, 6.5, 5);
  ASSERT_EQ(found.size(), 2u);
  EXPECT_NEAR(static_cast<double>(found[0].index), 150, 1);
  EXPECT_EQ(found[0].width, 6.5);
  EXPECT_NEAR(static_cast<double>(found[1].index), 400, 2);
  EXPECT_EQ(found[1].width, 26);
  EXPECT_GT(found[1].significance, 5);
}

TEST(FindPeaks, PureNoiseGivesNoPeak) {
  int found = 0;
  for (std::uint64_t seed = 1; seed <= 10; ++seed) {
    SyntheticScan s;
    s.peaks = {{40, 3000, 0.1}};  // one peak, so that the width is measured as on a real scan
    s.seed = seed;
    found += static_cast<int>(Search(s.Make()).peaks.size()) - 1;
  }
  EXPECT_EQ(found, 0);
}

TEST(FindPeaks, KAlpha2IsTakenOutAndNotReportedAsAPeak) {
  SyntheticScan s = ThreePeaks(7);
  s.peaks = {{30, 3000, 0.1}, {70, 1000, 0.15}, {120, 800, 0.25}};
  s.to = 130;
  s.alpha1 = 1.5405929, s.alpha2 = 1.5444274, s.ratio = 0.5;
  const PeakSearchResult r = Search(s.Make());
  ASSERT_TRUE(r.stripped);
  ASSERT_EQ(r.peaks.size(), 3u);
  for (const TruePeak& t : s.peaks) {
    const Peak* p = Near(r.peaks, t.twoTheta, 0.03);
    ASSERT_NE(p, nullptr) << t.twoTheta;
    EXPECT_NEAR(p->height, t.height, 0.05 * t.height) << t.twoTheta;
  }
  // Searched without stripping, K-alpha2 is a peak of its own where the doublet is resolved.
  const PeakSearchResult plain = FindPeaks(s.Make(), PeakSearchSettings{});
  EXPECT_NE(Near(plain.peaks, testing::Alpha2Angle(120, s.alpha1, s.alpha2), 0.03), nullptr);
}

TEST(FindPeaks, NormalisedCountsAreSearchedAlikeThroughTheirOwnNoise) {
  SyntheticScan counts = ThreePeaks(11), normalised = counts;
  normalised.scale = 0.013;  // as a synchrotron's monitor-normalised counts: read as counts, far too few
  const PeakSearchResult a = Search(counts.Make()), b = Search(normalised.Make());
  EXPECT_NEAR(b.noiseFactor, std::sqrt(0.013), 0.02);
  ASSERT_EQ(a.peaks.size(), b.peaks.size());
  for (std::size_t i = 0; i < a.peaks.size(); ++i) EXPECT_NEAR(a.peaks[i].twoTheta, b.peaks[i].twoTheta, 1e-4);
}

TEST(FindPeaks, RangeAndGapsAndTooFewPoints) {
  const Scan scan = ThreePeaks(2).Make();
  PeakSearchSettings settings;
  settings.fromTwoTheta = 30, settings.toTwoTheta = 55;
  const PeakSearchResult inRange = FindPeaks(scan, settings);
  ASSERT_EQ(inRange.peaks.size(), 2u);  // 35 and 50
  EXPECT_EQ(scan.twoTheta[inRange.first], 30);

  // Two windows with a gap between them: each searched alone, both peaks found.
  Scan windows;
  for (std::size_t i = 0; i < scan.twoTheta.size(); ++i)
    if (std::fabs(scan.twoTheta[i] - 20) < 1.5 || std::fabs(scan.twoTheta[i] - 35) < 1.5) {
      windows.twoTheta.push_back(scan.twoTheta[i]);
      windows.intensity.push_back(scan.intensity[i]);
      windows.variance.push_back(scan.variance[i]);
    }
  const PeakSearchResult twoRuns = FindPeaks(windows, PeakSearchSettings{});
  EXPECT_EQ(twoRuns.peaks.size(), 2u);
  EXPECT_EQ(twoRuns.notes, std::vector<std::string>{"2 runs of points between gaps, searched one by one"});

  settings.fromTwoTheta = 30, settings.toTwoTheta = 30.2;
  EXPECT_EQ(FindPeaks(scan, settings).error, "too few points (11) in the range searched for a peak search");
  settings = {};
  settings.sigma = 0;
  EXPECT_EQ(FindPeaks(scan, settings).error, "the detection threshold must be a number above 0");
}

TEST(PeakLines, ScaledToTheStrongestAndCutToTheStrongestLines) {
  const Peak peaks[] = {{20, 400, 10, 0.1, 50, 0.1}, {30, 1000, 40, 0.1, 90, 0.1}, {40, 300, 20, 0.2, 30, 0.1}, {50, 0, 0, 0.1, 9, 0.1}};
  const std::vector<PatternLine> byArea = PeakLines(peaks, 1.5406, PeakIntensity::Area, 2);
  ASSERT_EQ(byArea.size(), 2u);
  EXPECT_FLOAT_EQ(byArea[0].intensity, 100);  // 30 degrees
  EXPECT_FLOAT_EQ(byArea[1].intensity, 50);   // 40 degrees: the 20-degree line (25) is cut
  EXPECT_FLOAT_EQ(byArea[0].d, static_cast<float>(1.5406 / (2 * std::sin(15 * std::numbers::pi / 180))));
  EXPECT_GT(byArea[0].d, byArea[1].d);
  const std::vector<PatternLine> byHeight = PeakLines(peaks, 1.5406, PeakIntensity::Height, 140);
  ASSERT_EQ(byHeight.size(), 3u);  // the peak of height 0 is no line
  EXPECT_FLOAT_EQ(byHeight[0].intensity, 40);
  EXPECT_FLOAT_EQ(byHeight[2].intensity, 30);
}

// Every reflection of LaB6 (h^2 + k^2 + l^2 = n) in the scan's range with more than 2 % of the
// strongest intensity (as calculated by tools/peak_check) is found; the offsets of their angles
// from the certified cell's.
std::vector<std::pair<double, double>> Offsets(const std::vector<Peak>& peaks, const std::vector<int>& squares, double wavelength) {
  std::vector<std::pair<double, double>> offsets;  // (theta, found - calculated)
  for (int n : squares) {
    const double d = 4.156826 / std::sqrt(n);
    const double calculated = 2 * std::asin(wavelength / (2 * d)) * 180 / std::numbers::pi;
    const Peak* p = Near(peaks, calculated, 0.15);
    EXPECT_NE(p, nullptr) << "h2+k2+l2 = " << n;
    if (p) offsets.push_back({calculated / 2 * std::numbers::pi / 180, p->twoTheta - calculated});
  }
  return offsets;
}

TEST(FindPeaksOnRealScans, LaB6OfABrukerRawFileWithinAHundredthOfADegree) {
  Scan scan;
  ASSERT_EQ(ReadScan(testing::FileBytes(testing::ScanFixture("gsas2_LaB6_Jan2018_CuKa_bruker.raw")), "a.raw", scan), "");
  const PeakSearchResult r = Search(scan);
  // 100 to 300 (no 7): every reflection from 10 to 70 degrees.
  const auto offsets = Offsets(r.peaks, {1, 2, 3, 4, 5, 6, 8, 9}, scan.radiation.alpha1);
  ASSERT_EQ(offsets.size(), 8u);
  double zero = 0;
  for (const auto& [theta, offset] : offsets) zero += offset / 8;
  for (const auto& [theta, offset] : offsets) EXPECT_NEAR(offset, zero, 0.01);
}

TEST(FindPeaksOnRealScans, LaB6Of660cWithinAHundredthOfADegreeOnceItsDisplacementIsFitted) {
  Scan scan;
  ASSERT_EQ(ReadScan(testing::FileBytes(testing::ScanFixture("gsas2_LaB6_NIST660c_CuKa.gsas")), "a.gsas", scan), "");
  scan.radiation = AnodeRadiation(*FindAnode("Cu"));
  const PeakSearchResult r = Search(scan);
  // Every reflection from 15 to 125 degrees but 222 (1.8 %).
  const auto offsets = Offsets(r.peaks, {1, 2, 3, 4, 5, 6, 8, 9, 10, 11, 13, 14, 16, 17, 18, 19, 20, 21, 22}, 1.5405929);
  ASSERT_EQ(offsets.size(), 19u);
  // offset = zero + displacement cos theta, by least squares.
  double n = 0, sc = 0, scc = 0, so = 0, sco = 0;
  for (const auto& [theta, offset] : offsets) {
    const double c = std::cos(theta);
    n += 1, sc += c, scc += c * c, so += offset, sco += c * offset;
  }
  const double displacement = (n * sco - sc * so) / (n * scc - sc * sc), zero = (so - displacement * sc) / n;
  for (const auto& [theta, offset] : offsets) EXPECT_NEAR(offset, zero + displacement * std::cos(theta), 0.01);
}

}  // namespace
}  // namespace tolvar
