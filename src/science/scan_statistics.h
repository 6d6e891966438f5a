// Two figures of a scan that the peak search adapts to: how noisy its points are compared with
// counting statistics, and how wide its peaks are.
#pragma once

#include <span>
#include <vector>

#include "science/scan_segments.h"

namespace tolvar {

// The scatter of the points about their neighbours over what their variances predict, from the
// median of the squared second differences in blocks of a few hundred points (robust against the
// peaks, which are few points), interpolated between the blocks' centres: 1 for plain counts,
// other values for rescaled, normalised or merged data, whose noise may change along the scan.
// 1 where the points tell nothing.
std::vector<double> LocalNoiseFactors(std::span<const double> values, std::span<const double> variances,
                                      const std::vector<Segment>& segments);

// The median full width at half maximum, in points, of the most prominent maxima of the lightly
// smoothed values (prominence: the height above the higher of the lowest points on either side
// before the values rise above the top again), each at half its prominence. Maxima less prominent
// than 8 standard uncertainties (from `variances`) are noise and not measured; 0 when none is left.
double TypicalPeakWidth(std::span<const double> values, std::span<const double> variances,
                        const std::vector<Segment>& segments);

}  // namespace tolvar
