// Removing the blanks around a text, as typed values and file names are trimmed.
#pragma once

#include <string_view>

namespace tolvar {

// The text without leading and trailing blanks (spaces only; other characters are kept).
inline std::string_view TrimBlanks(std::string_view text) {
  std::size_t first = text.find_first_not_of(' ');
  if (first == std::string_view::npos) return {};
  return text.substr(first, text.find_last_not_of(' ') - first + 1);
}

}  // namespace tolvar
