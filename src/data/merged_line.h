// One entry of the merged list of standard and sample lines that the matching walks.
#pragma once

namespace tolvar {

struct MergedLine {
  float d = 0;
  float intensity = 0;
  float code = 0;
  float theta = 0;
  int slot = 0;  // 1 standard, 2 sample, 0 for the two entries that close the list
};

}  // namespace tolvar
