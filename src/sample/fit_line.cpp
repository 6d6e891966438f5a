/*
 * Fits a least-squares line through paired values and prints the result. One pass gathers the
 * sums, the determinant of those sums gives intercept and slope, and a second pass over the
 * residuals gives the error figures. Each early return hands back a usable result: zeros with
 * `solvable` false, or a line without error figures.
 */
#include "sample/fit_line.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "data/number_format.h"

namespace tolvar {

namespace {

constexpr std::size_t PrintZone = 14;

// The number at the next 14-column print zone of the line (columns 1, 15, 29, ...).
std::string Zoned(std::string line, float value) {
  // Rounds the length up to a multiple of 14: 30 characters are padded to 42, so the value starts
  // at column 43, while a length of exactly 28 gets no padding.
  line.resize((line.size() + PrintZone - 1) / PrintZone * PrintZone, ' ');
  return line + NumberItem(value);
}

// A running single-precision sum: the product is formed exactly, the sum rounded once.
void AddProduct(float& sum, float p, float q) {
  sum = static_cast<float>(sum + static_cast<double>(p) * q);
}

bool AllEqual(std::span<const float> x) {
  return std::all_of(x.begin(), x.end(), [&](float v) { return v == x.front(); });
}

}  // namespace

LineFit FitLine(std::span<const float> x, std::span<const float> y) {
  const std::size_t n = std::min(x.size(), y.size());
  x = x.first(n);
  y = y.first(n);
  LineFit fit;
  // Every line at one angle: the determinant is 0 however the sums round.
  if (n == 0 || AllEqual(x)) return fit;
  const auto s = static_cast<float>(n);
  float sx = 0, sy = 0, sxy = 0, sxx = 0, syy = 0;
  for (std::size_t k = 0; k < n; ++k) {
    sx += x[k];
    sy += y[k];
    AddProduct(sxy, x[k], y[k]);
    AddProduct(sxx, x[k], x[k]);
    AddProduct(syy, y[k], y[k]);
  }
  // For x = 1, 2, 3 and y = 1, 2, 2 the sums give d = 3 * 14 - 6 * 6 = 6, then a = 4 / 6 = 0.667
  // and b = 3 / 6 = 0.5.
  const auto d = static_cast<float>(static_cast<double>(s) * sxx - static_cast<double>(sx) * sx);
  // Written as a negation so that a NaN determinant is refused too.
  if (!(d > 0) || !std::isfinite(d)) return fit;
  const auto a = static_cast<float>((static_cast<double>(sy) * sxx - static_cast<double>(sxy) * sx) / d);
  const auto b = static_cast<float>((static_cast<double>(s) * sxy - static_cast<double>(sx) * sy) / d);
  if (!std::isfinite(a) || !std::isfinite(b)) return fit;
  fit.a = a;
  fit.b = b;
  fit.solvable = true;
  // Two points leave no degrees of freedom, and the division by n - 2 below would be by zero.
  if (n <= 2) return fit;

  float ssr = 0;
  for (std::size_t k = 0; k < n; ++k) {
    const auto residual = static_cast<float>(y[k] - (static_cast<double>(b) * x[k] + a));
    AddProduct(ssr, residual, residual);
  }
  const auto s2 = static_cast<float>(static_cast<double>(ssr) / static_cast<double>(n - 2));
  fit.sigmaA = static_cast<float>(std::sqrt(static_cast<double>(s2) * sxx / d));
  fit.sigmaB = static_cast<float>(std::sqrt(static_cast<double>(s2) * s / d));
  // The product of the x and y spreads; the numerator's absolute value makes r positive for a
  // falling line too.
  const double spread = (static_cast<double>(s) * sxx - static_cast<double>(sx) * sx) *
                        (static_cast<double>(s) * syy - static_cast<double>(sy) * sy);
  // Deviations all alike leave the correlation undefined: it is shown as 0.
  if (spread > 0)
    fit.r = static_cast<float>(std::fabs(static_cast<double>(s) * sxy - static_cast<double>(sx) * sy) /
                               std::sqrt(spread));
  fit.esd = static_cast<float>(std::sqrt(static_cast<double>(s2)));
  return fit;
}

void ShowLineFit(Console& console, const LineFit& fit) {
  console.NewLine();
  console.PrintLine("                   ESD = " + NumberItem(fit.esd));
  console.PrintLine(Zoned("INTERCEPT AND ITS SGMA = " + NumberItem(fit.a), fit.sigmaA));
  console.PrintLine(Zoned("    SLOPE AND ITS SGMA = " + NumberItem(fit.b), fit.sigmaB));
  console.PrintLine("            CORRLATION = " + NumberItem(fit.r));
}

}  // namespace tolvar
