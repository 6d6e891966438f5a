#include "data/scan_ranges.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numeric>

namespace tolvar {

namespace {

std::string Number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.10g", value);
  return text;
}

std::string Point(std::size_t index) { return "point " + std::to_string(index + 1); }

// Far beyond any detector's count; larger numbers would overflow the squares of the search.
constexpr double MostCounts = 1e15;

// Points outside 0 < 2theta < 180 hold no d-spacing: they go, with a note.
void DropImpossibleAngles(Scan& scan) {
  std::size_t kept = 0, dropped = 0;
  for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) {
    const double x = scan.twoTheta[i];
    if (x <= 0 || x >= 180) {
      ++dropped;
      continue;
    }
    scan.twoTheta[kept] = x;
    scan.intensity[kept] = scan.intensity[i];
    scan.variance[kept] = scan.variance[i];
    ++kept;
  }
  scan.twoTheta.resize(kept);
  scan.intensity.resize(kept);
  scan.variance.resize(kept);
  if (dropped > 0)
    scan.notes.push_back(std::to_string(dropped) + " points at 2theta 0 or below, or 180 or above, left out");
}

}  // namespace

void JoinRanges(const std::vector<ScanRange>& ranges, Scan& scan) {
  std::vector<std::size_t> order(ranges.size());
  std::iota(order.begin(), order.end(), 0);
  auto start = [&](std::size_t r) { return ranges[r].twoTheta.empty() ? HUGE_VAL : ranges[r].twoTheta.front(); };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return start(a) < start(b); });

  const double reference = ranges.empty() ? 0 : ranges.front().countTime;
  bool unscaled = false;
  bool first = true;
  for (std::size_t r : order) {
    const ScanRange& range = ranges[r];
    double scale = 1;
    if (reference > 0 && range.countTime > 0) scale = reference / range.countTime;
    else if (ranges.size() > 1) unscaled = true;
    const std::size_t n = std::min(range.twoTheta.size(), range.intensity.size());
    // The points of a later range where the joined ones reach already are left out; the order
    // within a range is left for the checks.
    const double covered = first || scan.twoTheta.empty() ? -HUGE_VAL : scan.twoTheta.back();
    first = false;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = range.twoTheta[i];
      if (!(x > covered)) continue;
      const double counts = range.intensity[i];
      const double variance = i < range.variance.size() ? range.variance[i] : counts;
      scan.twoTheta.push_back(x);
      scan.intensity.push_back(counts * scale);
      scan.variance.push_back(variance * scale * scale);
    }
  }
  if (ranges.size() > 1)
    scan.notes.push_back(std::to_string(ranges.size()) + " ranges joined" +
                         (unscaled ? " as they stand (their counting times are not given)"
                                   : ", scaled to the counting time of the first"));
}

std::string CheckScanPoints(Scan& scan) {
  const std::size_t n = scan.twoTheta.size();
  if (scan.intensity.size() != n) return "its columns differ in length";
  if (scan.variance.size() != n) scan.variance = scan.intensity;
  if (n == 0) return "it holds no data points";
  if (n == 1) return "it holds only one data point";
  int replaced = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = scan.twoTheta[i], y = scan.intensity[i];
    if (!std::isfinite(x)) return "the 2theta of " + Point(i) + " is not a number";
    if (i > 0 && x == scan.twoTheta[i - 1]) return "2theta " + Number(x) + " comes twice (" + Point(i) + ")";
    if (i > 0 && x < scan.twoTheta[i - 1])
      return "2theta goes back from " + Number(scan.twoTheta[i - 1]) + " to " + Number(x) + " at " + Point(i) +
             ": not a scan in order of angle";
    if (!std::isfinite(y)) return "the intensity at 2theta " + Number(x) + " (" + Point(i) + ") is not a number";
    if (y < 0) return "the intensity at 2theta " + Number(x) + " (" + Point(i) + ") is negative (" + Number(y) + ")";
    if (y > MostCounts)
      return "the intensity at 2theta " + Number(x) + " (" + Point(i) + ") is too large for a count (" + Number(y) + ")";
    if (!std::isfinite(scan.variance[i]) || scan.variance[i] < 0 || scan.variance[i] > MostCounts * MostCounts) {
      scan.variance[i] = y;
      ++replaced;
    }
  }
  if (replaced > 0)
    scan.notes.push_back(std::to_string(replaced) + " uncertainties that are no numbers replaced by counting statistics");
  DropImpossibleAngles(scan);
  if (scan.twoTheta.size() < 2) return "fewer than two points lie between 2theta 0 and 180";
  return {};
}

}  // namespace tolvar
