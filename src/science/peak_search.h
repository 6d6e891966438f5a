// The peak search of a measured scan: background, K-alpha2 stripping, detection of the peaks
// against counting noise at several widths, and each peak's position, height, area and width.
#pragma once

#include <string>
#include <vector>

#include "data/radiation.h"
#include "data/scan.h"

namespace tolvar {

struct PeakSearchSettings {
  double sigma = 5;  // a peak's net counts over its width must be this many standard uncertainties
  double fromTwoTheta = 0, toTwoTheta = 180;  // degrees: the points searched
  Radiation radiation;  // its K-alpha2 is taken out of the profile when it HasAlpha2()
};

struct Peak {
  double twoTheta = 0;      // degrees: the vertex of a parabola fitted to the top
  double height = 0;        // net K-alpha1 intensity at the top, in the scan's units
  double area = 0;          // integrated net K-alpha1 intensity, the scan's units times degrees
  double fwhm = 0;          // full width at half maximum, degrees
  double significance = 0;  // the net counts over the peak's width in standard uncertainties
  double detectionWidth = 0;  // degrees: the width of the filter that found it
};

struct PeakSearchResult {
  std::string error;               // why no search could be made; empty when it was
  std::size_t first = 0;           // the points searched are the scan's [first, first + size)
  std::vector<double> background;  // at each point searched
  std::vector<double> alpha1;      // the net profile, K-alpha2 taken out where it was stripped
  std::vector<Peak> peaks;         // in increasing angle
  double typicalFwhm = 0;          // degrees: the median width of the strongest maxima
  double noiseFactor = 1;          // the median scatter of the points over that counting statistics give
  bool stripped = false;           // K-alpha2 taken out
  std::vector<std::string> notes;
};

// Searches the scan's points within the settings' range. The scan must have passed the reading
// checks (increasing angles, intensities 0 or above).
PeakSearchResult FindPeaks(const Scan& scan, const PeakSearchSettings& settings);

}  // namespace tolvar
