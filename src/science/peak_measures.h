// The figures of one found peak: position, height, width and area.
#pragma once

#include <cstddef>
#include <span>

#include "science/peak_detection.h"
#include "science/peak_search.h"

namespace tolvar {

// Measures the candidate on the net profile between the points `low` and `high` (its neighbours,
// or the ends): the top is the highest point of the profile smoothed over a quarter of the
// detection width, the width its interpolated crossings of half that height, the position and
// height the vertex of a parabola fitted (weighted by the variances) to the points within half
// a width of the top, the area the integral of the net profile from the lowest point towards
// each neighbour, at most two widths from the top. The significance is that of the net counts
// within half a width of the top above the straight line between those lowest points, so that a
// bump on the flank of a stronger peak counts only by what it adds to that flank. `top` is the
// point of the top. False when the candidate has no top of its own (none above 0 within half its
// width, the profile still rising there, or the top at the end of the data) or when it is not
// significant at `sigma`.
bool MeasurePeak(std::span<const double> twoTheta, std::span<const double> net, std::span<const double> variances,
                 const PeakCandidate& candidate, std::size_t low, std::size_t high, double sigma, Peak& peak,
                 std::size_t& top);

}  // namespace tolvar
