// The sample lines of found peaks, as the program's sample patterns hold them.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

#include "data/pattern_slot.h"
#include "science/peak_search.h"

namespace tolvar {

enum class PeakIntensity { Height, Area };

// Each peak's height or area scaled so that the strongest is 100, rounded to one decimal (0 for
// a measure not above 0).
std::vector<double> ScaledIntensities(std::span<const Peak> peaks, PeakIntensity measure);

// d at the wavelength (K-alpha1), theta in radians; intensity the peaks' heights or areas scaled
// so that the strongest is 100, rounded to one decimal; at most `maxLines`, the strongest (the
// larger d first among equal ones); in decreasing d. Peaks whose measure is not above 0, or whose
// d cannot be had, are left out.
std::vector<PatternLine> PeakLines(std::span<const Peak> peaks, double wavelength, PeakIntensity measure,
                                   std::size_t maxLines);

}  // namespace tolvar
