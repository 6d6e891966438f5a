// Savitzky-Golay filters: at each point, the value or a derivative of the polynomial fitted by
// least squares to the points of a window around it (Savitzky and Golay 1964).
#pragma once

#include <span>
#include <vector>

namespace tolvar {

// The weights of the window's 2 halfWidth + 1 points, from the first to the last, for the
// `derivative`-th derivative (per point step) at the centre of a polynomial of `degree`.
std::vector<double> SavitzkyGolayWeights(int halfWidth, int degree, int derivative);

// The weighted sums of `values` over the window of `weights` centred on each point; where the
// window passes an end, the values are mirrored about it.
std::vector<double> ApplyWindow(std::span<const double> values, std::span<const double> weights);

// The plain sums of `values` over the 2 halfWidth + 1 points around each point (mirrored at the
// ends): ApplyWindow with weights all 1, in time independent of the width.
std::vector<double> WindowSums(std::span<const double> values, int halfWidth);

// The same with the squares of the weights over variances: the variance of each sum.
std::vector<double> ApplyWindowVariance(std::span<const double> variances, std::span<const double> weights);

}  // namespace tolvar
