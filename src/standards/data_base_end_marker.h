// Where a new phase record goes in the text of a standards data base: before the "0000" record
// that ends it, or at the end of the text.
#pragma once

#include <cstddef>
#include <string_view>

namespace tolvar {

// The offset of the line that holds the "0000" end record, or the length of the text when the
// text has none. Records are followed line by line as the reader takes them: three text lines,
// then numbers up to the line on which the record's 4 + 3n numbers are complete.
std::size_t EndMarkerOffset(std::string_view text);

}  // namespace tolvar
