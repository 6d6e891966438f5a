// The two-column item table (label, value text) that the list screens edit row by row.
#pragma once

#include <string>
#include <vector>

namespace tolvar {

struct ItemEntry {
  std::string label;
  std::string value;
};

// Numbered from 1; entry 0 is unused. The parameters screen holds 20 entries, the
// quantification and simulation screens fill it with their own.
using ItemTable = std::vector<ItemEntry>;

}  // namespace tolvar
