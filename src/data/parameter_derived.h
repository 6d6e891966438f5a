// The values derived from the parameter set: the weight sum, the minimum AG FOM it proposes and
// the three-highest-peaks threshold.
#pragma once

#include "data/parameter_set.h"

namespace tolvar {

// Share of the weight sum that a candidate's AG FOM must reach by default (2 for the reset weights).
inline constexpr double AgFomPerWeight = 0.40201;

// weightD plus the four line and intensity weights.
float WeightSum(const ParameterSet& p);

// The minimum AG FOM proposed for a weight sum.
float ProposedMinAgFom(float weightSum);

// The S3hp a candidate must exceed: treatment 1 gives 2, 2 gives 7, 3 gives 12, anything else 0.
float Threshold3hp(float treatment3hp);

}  // namespace tolvar
