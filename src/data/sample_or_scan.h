// Telling a sample file from a measured scan, where the user may name either.
#pragma once

#include <string_view>

namespace tolvar {

// True for a sample file: one named ".DI" (any letter case), or one whose fourth line is the
// sample header "count, wavelength, RIR" (a whole count of 0 or more, a wavelength above 0) after
// three lines that are not all rows of numbers. Anything else is to be read as a scan (and where
// it is none, as a sample file all the same, whose reading then says what is wrong).
bool LooksLikeSampleFile(std::string_view bytes, std::string_view fileName);

}  // namespace tolvar
