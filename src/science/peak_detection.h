// Finding the peaks of a net profile against its noise, at several widths: a peak is a minimum
// of the smoothed second derivative (Mariscotti 1967) whose net counts over its width stand out
// of their counting noise.
#pragma once

#include <span>
#include <vector>

namespace tolvar {

struct PeakCandidate {
  std::size_t index = 0;      // the point where the second derivative is lowest
  double width = 0;           // points: the width of the filters that found it
  double significance = 0;    // net counts over the width, in standard uncertainties
  double noiseScale = 1;      // the observed scatter of such sums over their counting statistics
};

// `net` is the profile without background (and K-alpha2), `variances` those of its points.
// Filters of widths `typicalWidth` times 1, 2 and 4 points look for peaks in turn; a wider filter
// adds only peaks that no narrower one found near it, so broad weak lines are found without
// splitting sharp ones. Returns the candidates in increasing index.
std::vector<PeakCandidate> DetectPeaks(std::span<const double> net, std::span<const double> variances,
                                       double typicalWidth, double sigma);

}  // namespace tolvar
