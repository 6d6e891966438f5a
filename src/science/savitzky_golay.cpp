#include "science/savitzky_golay.h"

#include <cmath>
#include <cstddef>

namespace tolvar {

namespace {

// Mirrors an index about the ends: -1 is 1, n is n - 2.
std::size_t Mirrored(long i, long n) {
  if (n == 1) return 0;
  const long period = 2 * (n - 1);
  i %= period;
  if (i < 0) i += period;
  return static_cast<std::size_t>(i < n ? i : period - i);
}

template <typename Term>
std::vector<double> Convolve(std::span<const double> values, std::span<const double> weights, Term term) {
  const long n = static_cast<long>(values.size());
  const long half = static_cast<long>(weights.size() / 2);
  std::vector<double> out(values.size(), 0.0);
  for (long i = 0; i < n; ++i) {
    double sum = 0;
    if (i >= half && i + half < n) {
      for (long k = -half; k <= half; ++k)
        sum += term(weights[static_cast<std::size_t>(k + half)], values[static_cast<std::size_t>(i + k)]);
    } else {
      for (long k = -half; k <= half; ++k)
        sum += term(weights[static_cast<std::size_t>(k + half)], values[Mirrored(i + k, n)]);
    }
    out[static_cast<std::size_t>(i)] = sum;
  }
  return out;
}

}  // namespace

std::vector<double> SavitzkyGolayWeights(int halfWidth, int degree, int derivative) {
  const int m = degree + 1;
  // The normal equations (J^T J) of the fit over the window, J[k][j] = k^j.
  std::vector<double> normal(static_cast<std::size_t>(m * m), 0.0);
  for (int k = -halfWidth; k <= halfWidth; ++k)
    for (int a = 0; a < m; ++a)
      for (int b = 0; b < m; ++b) normal[static_cast<std::size_t>(a * m + b)] += std::pow(k, a + b);
  // The row `derivative` of the inverse: solve (J^T J) u = e_derivative by Gauss-Jordan elimination.
  std::vector<double> u(static_cast<std::size_t>(m), 0.0);
  u[static_cast<std::size_t>(derivative)] = 1;
  for (int c = 0; c < m; ++c) {
    int pivot = c;
    for (int r = c + 1; r < m; ++r)
      if (std::fabs(normal[static_cast<std::size_t>(r * m + c)]) > std::fabs(normal[static_cast<std::size_t>(pivot * m + c)])) pivot = r;
    for (int j = 0; j < m; ++j) std::swap(normal[static_cast<std::size_t>(c * m + j)], normal[static_cast<std::size_t>(pivot * m + j)]);
    std::swap(u[static_cast<std::size_t>(c)], u[static_cast<std::size_t>(pivot)]);
    const double diagonal = normal[static_cast<std::size_t>(c * m + c)];
    for (int r = 0; r < m; ++r) {
      if (r == c) continue;
      const double factor = normal[static_cast<std::size_t>(r * m + c)] / diagonal;
      for (int j = 0; j < m; ++j) normal[static_cast<std::size_t>(r * m + j)] -= factor * normal[static_cast<std::size_t>(c * m + j)];
      u[static_cast<std::size_t>(r)] -= factor * u[static_cast<std::size_t>(c)];
    }
  }
  for (int c = 0; c < m; ++c) u[static_cast<std::size_t>(c)] /= normal[static_cast<std::size_t>(c * m + c)];
  double factorial = 1;
  for (int j = 2; j <= derivative; ++j) factorial *= j;
  std::vector<double> weights(static_cast<std::size_t>(2 * halfWidth + 1));
  for (int k = -halfWidth; k <= halfWidth; ++k) {
    double w = 0;
    for (int j = 0; j < m; ++j) w += u[static_cast<std::size_t>(j)] * std::pow(k, j);
    weights[static_cast<std::size_t>(k + halfWidth)] = w * factorial;
  }
  return weights;
}

std::vector<double> ApplyWindow(std::span<const double> values, std::span<const double> weights) {
  return Convolve(values, weights, [](double w, double v) { return w * v; });
}

std::vector<double> WindowSums(std::span<const double> values, int halfWidth) {
  const long n = static_cast<long>(values.size()), half = halfWidth;
  std::vector<double> prefix(values.size() + 1, 0.0), out(values.size(), 0.0);
  for (std::size_t i = 0; i < values.size(); ++i) prefix[i + 1] = prefix[i] + values[i];
  for (long i = 0; i < n; ++i) {
    if (i >= half && i + half < n) {
      out[static_cast<std::size_t>(i)] = prefix[static_cast<std::size_t>(i + half + 1)] - prefix[static_cast<std::size_t>(i - half)];
    } else {
      double sum = 0;
      for (long k = -half; k <= half; ++k) sum += values[Mirrored(i + k, n)];
      out[static_cast<std::size_t>(i)] = sum;
    }
  }
  return out;
}

std::vector<double> ApplyWindowVariance(std::span<const double> variances, std::span<const double> weights) {
  return Convolve(variances, weights, [](double w, double v) { return w * w * v; });
}

}  // namespace tolvar
