// Fuzz target: any bytes as the points of a scan (two bytes of angle step and two of counts a
// point, after four bytes of settings), searched for peaks, turned into sample lines and drawn.
// Shared by the fuzzer and by the test that replays the kept inputs.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "data/scan_ranges.h"
#include "peaks/scan_picture.h"
#include "plot/svg_plot.h"
#include "science/peak_lines.h"
#include "science/peak_search.h"
#include "fuzz_check.h"

namespace tolvar::fuzz::peak_search {

// Low byte first, so the bytes 0x10 0x27 give 10000. The caller must make sure that two bytes can
// be read at p.
inline unsigned Word(const std::uint8_t* p) { return static_cast<unsigned>(p[0]) | static_cast<unsigned>(p[1]) << 8; }

inline void CheckResult(const Scan& scan, const PeakSearchSettings& settings, const PeakSearchResult& r) {
  if (!r.error.empty()) return;
  // The background and alpha1 arrays cover only a stretch of the scan: their entry i belongs to
  // scan point r.first + i. This bound keeps the lookups of the stretch's end angles below inside
  // the scan.
  Check(r.background.size() == r.alpha1.size() && r.first + r.background.size() <= scan.twoTheta.size());
  Check(std::isfinite(r.typicalFwhm) && r.typicalFwhm > 0 && std::isfinite(r.noiseFactor) && r.noiseFactor > 0);
  for (std::size_t i = 0; i < r.background.size(); ++i) Check(std::isfinite(r.background[i]) && std::isfinite(r.alpha1[i]));
  for (std::size_t i = 0; i < r.peaks.size(); ++i) {
    const Peak& p = r.peaks[i];
    Check(p.twoTheta >= scan.twoTheta[r.first] && p.twoTheta <= scan.twoTheta[r.first + r.background.size() - 1]);
    Check(i == 0 || p.twoTheta >= r.peaks[i - 1].twoTheta);
    Check(std::isfinite(p.height) && p.height > 0 && std::isfinite(p.area) && std::isfinite(p.fwhm) && p.fwhm > 0);
    Check(p.significance >= settings.sigma);
  }
  const std::vector<PatternLine> lines = PeakLines(r.peaks, settings.radiation.alpha1, PeakIntensity::Area, 20);
  Check(lines.size() <= 20);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    Check(lines[i].intensity > 0 && lines[i].intensity <= 100 && lines[i].d > 0 && std::isfinite(lines[i].d));
    // Peaks come in rising angle and d falls as the angle rises, so the lines must come in falling
    // d; equal values pass.
    Check(i == 0 || lines[i].d <= lines[i - 1].d);
  }
  const HpglPlot picture = ScanPicture(scan, r, "fuzz", "fuzz");
  for (const HpglStroke& s : picture.strokes)
    for (const HpglPoint& p : s.points) Check(std::isfinite(p.x) && std::isfinite(p.y));
  Check(!SvgText(picture).empty());
}

inline int Run(const std::uint8_t* data, std::size_t size) {
  if (size < 4) return 0;
  PeakSearchSettings settings;
  settings.sigma = 1 + data[0] % 8;
  // An odd byte takes the copper anode, an even one a single wavelength from 0.2 to 2.74.
  settings.radiation = data[1] % 2 ? AnodeRadiation(*FindAnode("Cu")) : SingleWavelength(0.2 + data[1] / 100.0);
  settings.fromTwoTheta = data[2] % 4 == 0 ? 20 : 0;
  settings.toTwoTheta = data[3] % 4 == 0 ? 60 : 180;
  Scan scan;
  double x = 5;
  for (std::size_t i = 4; i + 3 < size; i += 4) {
    // The added 1e-4 keeps the angles strictly rising even when the step bytes are zero. A step
    // word of 10000 moves the angle by 1.0001, so a first point would lie at 6.0001.
    x += Word(data + i) / 10000.0 + 1e-4;
    scan.twoTheta.push_back(x);
    scan.intensity.push_back(Word(data + i + 2));
  }
  // Counting statistics: the variance of a count is taken as the count itself.
  scan.variance = scan.intensity;
  // Steps reach 6.5536 degrees, so a long input can run past 180; a scan that fails the point
  // checks ends here, unsearched.
  if (!CheckScanPoints(scan).empty()) return 0;
  CheckResult(scan, settings, FindPeaks(scan, settings));
  return 0;
}

}  // namespace tolvar::fuzz::peak_search
