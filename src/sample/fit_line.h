// The straight line fitted through the internal standard's 2-theta deviations.
#pragma once

#include <span>

#include "platform/console.h"

namespace tolvar {

// y = a + b * x with all weights 1: intercept a, slope b, their standard deviations, the
// correlation r and the estimated standard deviation of y. With two points or fewer the
// deviations and r stay 0. `solvable` is false when no line can be fitted: every x the same (the
// determinant of the sums vanishes) or sums that are not finite; the other values are 0 then.
struct LineFit {
  float a = 0;
  float b = 0;
  float sigmaA = 0;
  float sigmaB = 0;
  float r = 0;
  float esd = 0;
  bool solvable = false;
};

// Fits the pairs (x[k], y[k]) for k below the shorter of the two lengths; the sums are kept in
// single precision in pair order.
LineFit FitLine(std::span<const float> x, std::span<const float> y);

// The fit's screen block at the cursor: an empty line, then ESD, intercept, slope and correlation.
void ShowLineFit(Console& console, const LineFit& fit);

}  // namespace tolvar
