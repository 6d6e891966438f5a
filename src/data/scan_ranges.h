// Joining the ranges of a scan into one, and the checks every scan must pass.
#pragma once

#include <string>
#include <vector>

#include "data/scan.h"

namespace tolvar {

// The ranges joined in order of their first angle into the scan's points: each range's
// intensities scaled by the counting time of the first range in the file over its own, and the
// points of a range that fall where an earlier-starting range has points already left out.
// Notes when the counting times are not known for ranges that need them.
void JoinRanges(const std::vector<ScanRange>& ranges, Scan& scan);

// Why the points are no usable scan (too few, an angle or intensity that is not a number, angles
// that do not increase, an intensity below 0 or above 10^15), or empty. Points at 2theta 0 or below, or 180 or
// above, are left out with a note first; variances that cannot be are replaced by the intensity.
std::string CheckScanPoints(Scan& scan);

}  // namespace tolvar
