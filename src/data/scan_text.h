// Small pieces shared by the scan readers: lines of a text, trimmed fields, numbers in C form.
#pragma once

#include <string_view>
#include <vector>

namespace tolvar {

// The lines of a text, without their LF, CR LF or CR ends.
std::vector<std::string_view> TextLines(std::string_view text);

// Without blanks, tabs, and the quotes around a CIF value.
std::string_view TrimField(std::string_view text);

// True when the whole field (blanks around it allowed) is one finite number: "12", "-.5",
// "+1.5E-3". The value is stored then.
bool ReadDouble(std::string_view field, double& value);

}  // namespace tolvar
