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

// The same with the squares of the weights over variances: the variance of each sum.
std::vector<double> ApplyWindowVariance(std::span<const double> variances, std::span<const double> weights);

}  // namespace tolvar
