// One entry of the merged list of standard and sample lines that the matching walks.
#pragma once

#include <cstddef>
#include <vector>

namespace tolvar {

// Where a merged line comes from.
inline constexpr int MergedStandard = 1;
inline constexpr int MergedSample = 2;

struct MergedLine {
  float d = 0;
  float intensity = 0;
  float code = 0;
  float theta = 0;
  int slot = 0;  // 1 standard, 2 sample, 0 for the two entries that close the list
};

// The work area of the line match, owned by its caller: the merged list (1-based, closed by two
// empty entries). Sized once for the largest patterns, a match allocates nothing; each thread
// that matches has its own.
struct MatchWork {
  std::vector<MergedLine> merged;

  // Room for two patterns of `maxLines` lines, so that no match has to grow the list.
  void Reserve(int maxLines) {
    const std::size_t full = 2 * static_cast<std::size_t>(maxLines > 0 ? maxLines : 0) + 3;
    if (merged.size() < full) merged.resize(full);
  }
};

}  // namespace tolvar
