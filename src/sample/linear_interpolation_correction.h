// Correcting line positions by a straight line fitted through the internal standard's deviations.
#pragma once

#include <vector>

#include "sample/fit_line.h"

namespace tolvar {

struct Session;
struct SessionState;

// One matched internal-standard line as the correction lists it; angles are 2-theta in degrees.
struct CorrectedPair {
  float trueD = 0;              // the sample line's d plus its deviation
  float trueTwoTheta = 0;       // the sample line's 2-theta plus its deviation
  float correctedD = 0;         // d at the corrected angle
  float correctedTwoTheta = 0;  // the sample line's 2-theta corrected by the fit
  float residual = 0;           // true minus corrected 2-theta
};

// The fit of the matched pairs (slot 4, dDelta, tthDelta) and what it would make of them.
struct LinearCorrectionPlan {
  LineFit fit;
  float meanBefore = 0;  // mean |2-theta deviation| of the pairs, radians
  float meanAfter = 0;   // mean |residual| after the fit, radians
  std::vector<CorrectedPair> pairs;
};

// Fits tthDelta against the 2-theta of the matched sample lines. An unsolvable fit comes back
// with no pairs listed and both means as before.
LinearCorrectionPlan PlanLinearCorrection(const SessionState& st);

// A 2-theta (radians) moved by the fitted deviation: x + (b x + a).
float CorrectTwoTheta(const LineFit& fit, float twoTheta);

// Moves every line of slots 2 and 3 to its corrected angle and the d of that angle.
void ApplyLinearCorrection(SessionState& st, const LineFit& fit);

// The linear interpolation method on the screen: the fit, the corrected internal-standard lines,
// the mean deviations before and after, and the correction when it makes them smaller; then a
// key. A fit that cannot be made (every matched line at one angle) falls back to the closest-line
// method.
void LinearInterpolationCorrection(Session& s);

}  // namespace tolvar
