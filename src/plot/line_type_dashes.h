// The dash patterns of the plotter's line types.
#pragma once

#include <span>

namespace tolvar {

// One repeat of line type `type` as lengths that are alternately drawn and left blank, in
// fractions of the pattern length (they add up to 1). A drawn length of 0 is a dot. Types 1 to 6
// (and -1 to -6, the adaptive forms, drawn the same); any other type gives an empty span: solid.
// Type 0, dots at the given points only, is not a repeating pattern and is also empty here.
std::span<const float> LineTypeDashes(int type);

}  // namespace tolvar
