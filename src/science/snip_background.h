// The background under a scan's peaks by SNIP, the statistics-sensitive non-linear iterative
// peak clipping (Ryan et al. 1988), with the clipping window narrowing pass by pass (Morhac and
// Matousek 2008) on the log-log-square-root scale.
#pragma once

#include <span>
#include <vector>

namespace tolvar {

// `values` must be 0 or above. Pass p (from `halfWidth` points down to 1) lowers each point to
// the mean of the points p before and after it where that is lower; points within p of an end
// stay. A peak narrower than about the window is clipped away, broader features are kept.
std::vector<double> SnipBackground(std::span<const double> values, int halfWidth);

}  // namespace tolvar
