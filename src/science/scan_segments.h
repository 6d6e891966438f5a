// The runs of a scan's points without gaps: a scan made of windows around its reflections, or
// ranges that leave angles out, is searched run by run.
#pragma once

#include <cstddef>
#include <span>
#include <vector>

namespace tolvar {

struct Segment {
  std::size_t begin, end;  // points [begin, end)
};

// A gap is a step more than three times the median of the steps around it.
std::vector<Segment> ScanSegments(std::span<const double> twoTheta);

// The median of the values (0 for none); the values are reordered.
double Median(std::vector<double>& values);

}  // namespace tolvar
