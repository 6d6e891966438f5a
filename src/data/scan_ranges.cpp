/*
 * Turns ranges or raw points into one scan in rising order of angle, or says why that fails.
 * SplitAtDrops cuts a column of points into ranges, JoinRanges scales ranges and appends them to
 * the scan, and CheckScanPoints judges the outcome. Angle, intensity and variance share one index,
 * so points are added and removed in all three together. Joining does not sort the points within a
 * range, so the check has to come after it.
 */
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

// Columns of a text file read as ranges one after the other: at most this many, each this long.
constexpr std::size_t MostRanges = 16;
constexpr std::size_t MinRangePoints = 10;

// Far beyond any detector's count; larger numbers would overflow the squares of the search.
constexpr double MostCounts = 1e15;

// Points outside 0 < 2theta < 180 hold no d-spacing: they go, with a note.
void DropImpossibleAngles(Scan& scan) {
  // Kept points move forward in place; kept never passes i, so no point is overwritten before it
  // is read.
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

// The scale that makes a range agree with the points joined before it where they overlap: their
// sum over the shared angles (the joined ones interpolated) over the range's; 0 when they share
// fewer than 3 points or the joined points are not in order.
double OverlapScale(const Scan& joined, const ScanRange& range) {
  const std::vector<double>& x = joined.twoTheta;
  // The binary search below needs sorted angles, and interpolation needs two points.
  if (x.size() < 2 || !std::is_sorted(x.begin(), x.end())) return 0;
  double sumJoined = 0, sumRange = 0;
  int shared = 0;
  for (std::size_t i = 0; i < range.twoTheta.size() && i < range.intensity.size(); ++i) {
    const double at = range.twoTheta[i];
    // Written as a negation so that a NaN angle is skipped too.
    if (!(at >= x.front() && at <= x.back())) continue;
    const std::size_t k = static_cast<std::size_t>(std::lower_bound(x.begin(), x.end(), at) - x.begin());
    // With joined angles 10 and 12 and an angle of 11, k is 1 and t is 0.5, so intensities 100 and
    // 200 give 150. k is 0 only at the first angle itself, where t = 0 gives the first intensity.
    const std::size_t left = k == 0 ? 0 : k - 1, right = k == 0 ? 1 : k;
    const double t = x[right] > x[left] ? (at - x[left]) / (x[right] - x[left]) : 0;
    sumJoined += joined.intensity[left] + t * (joined.intensity[right] - joined.intensity[left]);
    sumRange += range.intensity[i];
    ++shared;
  }
  // sumRange may be 0 here; the tests below then return 0 in place of the quotient.
  const double scale = sumJoined / sumRange;
  return shared >= 3 && sumJoined > 0 && sumRange > 0 && std::isfinite(scale) ? scale : 0;
}

}  // namespace

void JoinRanges(const std::vector<ScanRange>& ranges, Scan& scan) {
  std::vector<std::size_t> order(ranges.size());
  std::iota(order.begin(), order.end(), 0);
  // Ranges without points sort last, so they cannot take the place of the first range that holds
  // any.
  auto start = [&](std::size_t r) { return ranges[r].twoTheta.empty() ? HUGE_VAL : ranges[r].twoTheta.front(); };
  std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) { return start(a) < start(b); });

  // This is the first range in the file, which need not be the one with the lowest angle.
  const double reference = ranges.empty() ? 0 : ranges.front().countTime;
  bool byOverlap = false, unscaled = false, first = true;
  for (std::size_t r : order) {
    const ScanRange& range = ranges[r];
    double scale = 1;
    if (reference > 0 && range.countTime > 0) {
      // With a reference of 1 s and 2 s per step here, scale is 0.5: 800 counts become 400, and
      // their variance becomes 800 * 0.25 = 200.
      scale = reference / range.countTime;
    } else if (!first) {
      // Has to be worked out before this range's own points are appended to the scan.
      const double overlap = OverlapScale(scan, range);
      if (overlap > 0) scale = overlap, byOverlap = true;
      else unscaled = true;
    }
    const std::size_t n = std::min(range.twoTheta.size(), range.intensity.size());
    // The points of a later range where the joined ones reach already are left out; the order
    // within a range is left for the checks.
    const double covered = first || scan.twoTheta.empty() ? -HUGE_VAL : scan.twoTheta.back();
    first = false;
    for (std::size_t i = 0; i < n; ++i) {
      const double x = range.twoTheta[i];
      if (!(x > covered)) continue;
      const double counts = range.intensity[i];
      // A count without a stated variance is its own variance, taken before scaling.
      const double variance = i < range.variance.size() ? range.variance[i] : counts;
      scan.twoTheta.push_back(x);
      scan.intensity.push_back(counts * scale);
      scan.variance.push_back(variance * scale * scale);
    }
  }
  if (ranges.size() < 2) return;
  std::string note = std::to_string(ranges.size()) + " ranges joined";
  if (unscaled) note += " as they stand (their counting times are not given, and they do not overlap)";
  else if (byOverlap) note += ", scaled to agree where they overlap (their counting times are not given)";
  else note += ", scaled to the counting time of the first";
  scan.notes.push_back(note);
}

std::vector<ScanRange> SplitAtDrops(const ScanRange& points) {
  std::vector<ScanRange> runs(1);
  const std::size_t n = std::min(points.twoTheta.size(), points.intensity.size());
  for (std::size_t i = 0; i < n; ++i) {
    // Only a real fall starts a new run; equal angles stay together.
    if (i > 0 && points.twoTheta[i] < points.twoTheta[i - 1]) runs.emplace_back();
    runs.back().twoTheta.push_back(points.twoTheta[i]);
    runs.back().intensity.push_back(points.intensity[i]);
    if (i < points.variance.size()) runs.back().variance.push_back(points.variance[i]);
  }
  // A list of 40 falling d-spacings makes 40 runs of one point each and fails both limits, so it
  // comes back whole.
  const bool ranges = runs.size() > 1 && runs.size() <= MostRanges &&
                      std::all_of(runs.begin(), runs.end(), [](const ScanRange& r) { return r.twoTheta.size() >= MinRangePoints; });
  return ranges ? runs : std::vector<ScanRange>{points};
}

std::string CheckScanPoints(Scan& scan) {
  const std::size_t n = scan.twoTheta.size();
  if (scan.intensity.size() != n) return "its columns differ in length";
  // Gives each point a variance before the loop below and DropImpossibleAngles index them.
  if (scan.variance.size() != n) scan.variance = scan.intensity;
  if (n == 0) return "it holds no data points";
  if (n == 1) return "it holds only one data point";
  int replaced = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const double x = scan.twoTheta[i], y = scan.intensity[i];
    // Comes before the comparisons, which are false for NaN and would let it through.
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
      // y has passed its own checks by now, so it is finite and not negative.
      scan.variance[i] = y;
      ++replaced;
    }
  }
  if (replaced > 0)
    scan.notes.push_back(std::to_string(replaced) + " uncertainties that are no numbers replaced by counting statistics");
  // Runs after the loop so that the point numbers in its messages count the points as they were
  // handed in. The number left has to be tested again afterwards.
  DropImpossibleAngles(scan);
  if (scan.twoTheta.size() < 2) return "fewer than two points lie between 2theta 0 and 180";
  return {};
}

}  // namespace tolvar
