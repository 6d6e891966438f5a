// The three-letter form in which a three-highest-peaks sum is shown.
#pragma once

#include <string>

namespace tolvar {

// "100", "020", "003" and their sums for the codes 7, 5 and 3 of the three strongest standard
// lines; any other sum in the number-to-text form.
std::string Label3hp(float s3hp);

}  // namespace tolvar
