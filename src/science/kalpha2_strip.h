// Taking the K-alpha2 part out of a profile measured with both lines of the doublet (Rachinger
// 1948): the profile left is that of K-alpha1 alone.
#pragma once

#include <span>
#include <vector>

namespace tolvar {

// `net` is a profile without background at the increasing angles `twoTheta` (degrees). Each
// point is K-alpha1 at its angle plus `ratio` times K-alpha1 at the angle where K-alpha1 sees the
// same d as K-alpha2 here (sin theta' = sin theta alpha1 / alpha2, a little lower); taken in
// increasing angle, that K-alpha1 value is known already (interpolated between points, and 0
// below the first point), so the K-alpha1 profile follows point by point.
std::vector<double> StripKalpha2(std::span<const double> twoTheta, std::span<const double> net, double alpha1,
                                 double alpha2, double ratio);

}  // namespace tolvar
