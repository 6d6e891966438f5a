#include "science/shell_sort.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace tolvar {
namespace {

struct Entry {
  float key;
  char tag;
};

std::string Sorted(std::vector<Entry> list, SortDirection direction) {
  list.insert(list.begin(), Entry{99, '-'});  // entry 0 is never touched
  ShellSort(list, static_cast<int>(list.size()) - 1, &Entry::key, direction);
  std::string tags;
  for (const Entry& e : list) tags += e.tag;
  return tags;
}

TEST(ShellSort, OrderOfEqualKeysFollowsTheGaps) {
  struct Case {
    std::vector<Entry> list;
    SortDirection direction;
    const char* expected;
  };
  // Keys 1 1 1 2, descending, by hand: gap 2 swaps b and d (a c b d -> a d c b); gap 1 moves d
  // to the front: d a c b. The equal keys b and c end up exchanged, unlike a stable sort.
  const Case cases[] = {
      {{{1, 'a'}, {1, 'b'}, {1, 'c'}, {2, 'd'}}, SortDirection::Descending, "-dacb"},
      {{{2, 'a'}, {2, 'b'}, {2, 'c'}, {1, 'd'}}, SortDirection::Ascending, "-dacb"},
      // Keys 1 2 1 2 1, descending: gap 2 changes nothing; gap 1 passes give b d a c e.
      {{{1, 'a'}, {2, 'b'}, {1, 'c'}, {2, 'd'}, {1, 'e'}}, SortDirection::Descending, "-bdace"},
      {{{3, 'a'}, {1, 'b'}, {2, 'c'}}, SortDirection::Ascending, "-bca"},
      {{{5, 'a'}}, SortDirection::Descending, "-a"},
      {{}, SortDirection::Descending, "-"},
  };
  for (const Case& c : cases) EXPECT_EQ(Sorted(c.list, c.direction), c.expected);
}

TEST(ShellSort, SortsLongListsAndStopsAtTheListEnd) {
  std::vector<Entry> list(1);
  for (int i = 0; i < 100; ++i) list.push_back({static_cast<float>((i * 37) % 101), 'x'});
  ShellSort(list, 1000, &Entry::key, SortDirection::Descending);  // n beyond the list is cut
  for (std::size_t j = 2; j < list.size(); ++j) EXPECT_GE(list[j - 1].key, list[j].key);
}

}  // namespace
}  // namespace tolvar
