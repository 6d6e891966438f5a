// The Shell sort with halving gaps used for the merged match list and the candidate table.
#pragma once

#include <cstddef>
#include <utility>

namespace tolvar {

enum class SortDirection { Descending, Ascending };

// Sorts entries 1 to n of a 1-based list (entry 0 unused) by one key field, moving whole
// entries. Equal keys are never out of order, yet the gaps move entries past their equals, so
// the final order of equal keys is the one these exact passes produce: results such as which
// of two equal-d lines comes first depend on it, so no library sort may stand in for it.
template <typename List, typename Entry, typename Key>
void ShellSort(List& list, int n, Key Entry::*key, SortDirection direction) {
  int held = list.size() > 0 ? static_cast<int>(list.size()) - 1 : 0;
  if (n > held) n = held;
  auto outOfOrder = [&](const Entry& a, const Entry& b) {
    return direction == SortDirection::Descending ? a.*key < b.*key : b.*key < a.*key;
  };
  for (int gap = n / 2; gap > 0; gap /= 2) {
    int limit = n - gap;
    int last = 0;
    do {
      last = 0;
      for (int j = 1; j <= limit; ++j) {
        auto& a = list[static_cast<std::size_t>(j)];
        auto& b = list[static_cast<std::size_t>(j + gap)];
        if (outOfOrder(a, b)) {
          std::swap(a, b);
          last = j;
        }
      }
      limit = last - gap;
    } while (last != 0);
  }
}

}  // namespace tolvar
