// Joining the ranges of a scan into one, and the checks every scan must pass.
#pragma once

#include <string>
#include <vector>

#include "data/scan.h"

namespace tolvar {

// The ranges joined in order of their first angle into the scan's points: each range's
// intensities scaled by the counting time of the first range in the file over its own (where the
// times are not known, by the ratio of the counts where it overlaps the points joined before it,
// or not at all), and the points of a range that fall where an earlier-starting range has points
// already left out. Notes how the ranges were scaled.
void JoinRanges(const std::vector<ScanRange>& ranges, Scan& scan);

// Points that a text file holds as ranges one after the other (the angle falls back at the start
// of each): the runs between the falls, when there are 2 to 16 of at least 10 points each; else the
// points as one range (a list of d-spacings, which falls at every line, stays one).
std::vector<ScanRange> SplitAtDrops(const ScanRange& points);

// Why the points are no usable scan (too few, an angle or intensity that is not a number, angles
// that do not increase, an intensity below 0 or above 10^15), or empty. Points at 2theta 0 or below, or 180 or
// above, are left out with a note first; variances that cannot be are replaced by the intensity.
std::string CheckScanPoints(Scan& scan);

}  // namespace tolvar
