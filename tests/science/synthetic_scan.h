// Synthetic scans with known peaks for the peak search's tests: Gaussian peaks, with or without
// their K-alpha2, on a sloping background, with Poisson noise from a fixed seed.
#pragma once

#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

#include "data/scan.h"

namespace tolvar::testing {

struct TruePeak {
  double twoTheta, height, fwhm;
  double Area() const { return height * fwhm * std::sqrt(std::numbers::pi / (4 * std::log(2.0))); }
};

inline double Gaussian(double x, const TruePeak& p) {
  const double t = (x - p.twoTheta) / p.fwhm;
  return p.height * std::exp(-4 * std::log(2.0) * t * t);
}

// The K-alpha2 angle of a K-alpha1 line.
inline double Alpha2Angle(double twoTheta, double alpha1, double alpha2) {
  const double radian = std::numbers::pi / 180;
  return 2 * std::asin(std::sin(twoTheta * radian / 2) * alpha2 / alpha1) / radian;
}

// splitmix64, and Poisson counts through it (Knuth below 30, a rounded normal above).
class Counts {
 public:
  explicit Counts(std::uint64_t seed) : state_(seed) {}
  double Uniform() {
    std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
    return static_cast<double>((z ^ (z >> 31)) >> 11) / 9007199254740992.0;
  }
  double Poisson(double mean) {
    if (mean < 30) {
      const double limit = std::exp(-mean);
      double product = Uniform();
      int k = 0;
      while (product > limit) product *= Uniform(), ++k;
      return k;
    }
    const double u = std::max(Uniform(), 1e-300), v = Uniform();
    const double normal = std::sqrt(-2 * std::log(u)) * std::cos(2 * std::numbers::pi * v);
    return std::max(0.0, std::round(mean + std::sqrt(mean) * normal));
  }

 private:
  std::uint64_t state_;
};

struct SyntheticScan {
  double from = 10, to = 80, step = 0.02;
  double background = 200, slope = -1;  // counts, counts per degree
  std::vector<TruePeak> peaks;
  double alpha1 = 0, alpha2 = 0, ratio = 0;  // a doublet when alpha2 > 0
  std::uint64_t seed = 0;                    // 0: no noise
  double scale = 1;                          // the counts times this (normalised data)

  double Mean(double x) const {
    double y = background + slope * (x - from);
    for (const TruePeak& p : peaks) {
      y += Gaussian(x, p);
      if (alpha2 > 0) y += ratio * Gaussian(x, {Alpha2Angle(p.twoTheta, alpha1, alpha2), p.height, p.fwhm});
    }
    return y;
  }

  Scan Make() const {
    Scan scan;
    Counts counts(seed);
    const int n = static_cast<int>(std::lround((to - from) / step)) + 1;
    for (int i = 0; i < n; ++i) {
      const double x = from + step * i, mean = Mean(x);
      const double y = seed ? counts.Poisson(mean) : mean;
      scan.twoTheta.push_back(x);
      scan.intensity.push_back(y * scale);
      scan.variance.push_back(y * scale);  // as a reader gives it: the numbers taken for counts
    }
    if (alpha1 > 0) scan.radiation = {alpha1, alpha2, ratio, "test"};
    return scan;
  }
};

}  // namespace tolvar::testing
