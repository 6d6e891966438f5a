#include "science/three_peak_reach.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <functional>
#include <utility>

namespace tolvar {

namespace {

// Codes are small whole numbers (7, 5, 3): while the magnitudes of all of a phase's codes add up
// to less than 2^24, every sum of some of them is exact in single precision whatever the order,
// so the bound and the match's own sum agree to the last bit. Anything else (a damaged record) is
// left to the full match.
constexpr double ExactSumLimit = 1 << 24;

}  // namespace

SampleReach::SampleReach(const PatternSlot& sample, const MatchWindow& window) : window_(window) {
  const std::size_t n = HeldLines(sample);
  d_.reserve(n);
  for (std::size_t i = 1; i <= n; ++i) {
    const float d = sample.lines[i].d;
    if (!std::isfinite(d)) usable_ = false;
    d_.push_back(d);
  }
  if (!usable_) return;
  std::sort(d_.begin(), d_.end(), std::greater<float>());
  for (float d : d_) {
    const float w = window_.At(d);
    if (!(w == w)) usable_ = false;  // a NaN window pairs anything
    widest_ = std::max(widest_, w);
  }
  MakeBuckets();
}

namespace {

// Buckets of 2^13 neighbouring floats (about 0.1 % of d wide) between 2^-10 and 2^10 angstrom.
constexpr int BucketShift = 13;
constexpr float LowestBucketed = 1.0f / 1024, HighestBucketed = 1024;

std::uint32_t BitsOf(float d) { return std::bit_cast<std::uint32_t>(d); }
float FloatOf(std::uint32_t bits) { return std::bit_cast<float>(bits); }

}  // namespace

// For a window of one width w in d. No d of a bucket [low, high] with no sample line in it can
// pair when (a) the nearest sample line above, s, has s - high > widest_, since s - d only
// grows as d goes down and as s goes up, and (b) the nearest sample line below, t, has
// low - t > w, since d - t only grows with d. Rounding keeps both orders: a - b >= c - e in
// real numbers gives the same in single precision.
void SampleReach::MakeBuckets() {
  if (!usable_ || window_.twoTheta > 0) return;
  firstBucket_ = BitsOf(LowestBucketed) >> BucketShift;
  const std::uint32_t end = BitsOf(HighestBucketed) >> BucketShift;
  mayPair_.assign(end - firstBucket_, 0);
  // The buckets go up in d and d_ goes down: both positions only move towards the front.
  auto atOrBelowHigh = d_.end(), belowLow = d_.end();
  for (std::uint32_t b = firstBucket_; b < end; ++b) {
    const float low = FloatOf(b << BucketShift), high = FloatOf(((b + 1) << BucketShift) - 1);
    // d_ is descending: the first line at or below high, and the first below low.
    while (atOrBelowHigh != d_.begin() && *(atOrBelowHigh - 1) <= high) --atOrBelowHigh;
    while (belowLow != d_.begin() && *(belowLow - 1) < low) --belowLow;
    bool may = atOrBelowHigh != belowLow;  // a sample line inside
    if (!may && atOrBelowHigh != d_.begin()) may = !(*(atOrBelowHigh - 1) - high > widest_);
    if (!may && belowLow != d_.end()) may = !(low - *belowLow > window_.d);
    mayPair_[b - firstBucket_] = may ? 1 : 0;
  }
}

bool SampleReach::BucketMayPair(float d) const {
  if (mayPair_.empty() || !(d >= LowestBucketed && d < HighestBucketed)) return true;
  return mayPair_[(BitsOf(d) >> BucketShift) - firstBucket_] != 0;
}

// Two lines pair only next to each other in the d order, the upper one first, when the
// difference (in single precision, as the walk takes it) is within the window at the upper one.
bool SampleReach::CanPair(float d) const {
  if (!BucketMayPair(d)) return false;
  // The sample lines at or above d, nearest first: the difference grows as they go up, and no
  // window there is wider than widest_.
  auto above = std::upper_bound(d_.begin(), d_.end(), d, std::greater<float>());  // first below d
  for (auto it = above; it != d_.begin();) {
    --it;
    const float delta = *it - d;
    if (delta > widest_) break;
    if (!(delta > window_.At(*it))) return true;
  }
  // Below: the nearest sample line at or under d, judged by the window at d (any lower one is
  // farther by the same window).
  auto below = std::lower_bound(d_.begin(), d_.end(), d, std::greater<float>());
  return below != d_.end() && !(d - *below > window_.At(d));
}

namespace {

// line(i) gives the d and code of line i of n. SmallWholeCodes: the codes are known to be
// whole numbers whose magnitudes add up far below 2^24 (a few codes of -128 to 127), so only the
// d values need testing.
template <bool SmallWholeCodes = false, typename LineAt>
bool OutOfReach(std::size_t n, LineAt line, const SampleReach& sample, float threshold3hp) {
  if (!sample.Usable()) return false;
  // Every sum below is exact (whole codes, magnitudes far below 2^24), so the answer is known as
  // soon as the reach passes the threshold (the phase may be a candidate: nothing to prove) or,
  // for the small codes, when the positive codes not yet asked about cannot lift it above.
  float reach = 0;
  float rest = 0;
  if constexpr (SmallWholeCodes) {
    for (std::size_t i = 0; i < n; ++i) {
      const auto [d, code] = line(i);
      if (!std::isfinite(d)) return false;
      if (code > 0) rest += code;
    }
  }
  double magnitudes = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const auto [d, code] = line(i);
    if constexpr (SmallWholeCodes) {
      if (!(reach + rest > threshold3hp)) return true;
      if (code > 0) rest -= code;
    } else {
      magnitudes += std::abs(static_cast<double>(code));
      if (code != std::floor(code) || !(magnitudes < ExactSumLimit) || !std::isfinite(d)) return false;
    }
    if (code > 0 && sample.CanPair(d)) {
      reach += code;
      if (reach > threshold3hp) return false;
    }
  }
  // The match's sum counts some of these codes (and perhaps negative ones): never more.
  return !(reach > threshold3hp);
}

}  // namespace

bool ThreePeaksOutOfReach(const CodedLines& standard, const SampleReach& sample, float threshold3hp) {
  const std::size_t n = std::min(standard.d.size(), standard.code.size());
  return OutOfReach(n, [&](std::size_t i) { return std::pair{standard.d[i], standard.code[i]}; }, sample, threshold3hp);
}

bool ThreePeaksOutOfReach(std::span<const float> d, std::span<const std::int8_t> code, const SampleReach& sample,
                          float threshold3hp) {
  const std::size_t n = std::min(d.size(), code.size());
  const auto line = [&](std::size_t i) { return std::pair{d[i], static_cast<float>(code[i])}; };
  // Up to 2^24 / 128 such codes add up exactly in any order; beyond, the general checks.
  constexpr std::size_t ExactCount = (1 << 24) / 128 - 1;
  return n <= ExactCount ? OutOfReach<true>(n, line, sample, threshold3hp) : OutOfReach(n, line, sample, threshold3hp);
}

bool ThreePeaksOutOfReach(const PatternSlot& standard, const SampleReach& sample, float threshold3hp) {
  return OutOfReach(HeldLines(standard), [&](std::size_t i) {
    const PatternLine& line = standard.lines[i + 1];
    return std::pair{line.d, line.code};
  }, sample, threshold3hp);
}

}  // namespace tolvar
