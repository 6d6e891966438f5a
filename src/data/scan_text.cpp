/*
 * Cuts text into lines and fields that are views into the caller's text, which must outlive them,
 * and reads a field as a number only if the whole of it is one and finite.
 */
#include "data/scan_text.h"

#include <charconv>
#include <cmath>

namespace tolvar {

std::vector<std::string_view> TextLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\n' && text[i] != '\r') continue;
    lines.push_back(text.substr(start, i - start));
    // A "\r\n" pair is one line end; taken singly it would add an empty line.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string_view TrimField(std::string_view text) {
  const std::size_t first = text.find_first_not_of(" \t");
  if (first == std::string_view::npos) return {};
  text = text.substr(first, text.find_last_not_of(" \t") - first + 1);
  // One matching pair of quotes goes, and blanks inside it stay.
  if (text.size() >= 2 && (text.front() == '\'' || text.front() == '"') && text.back() == text.front())
    text = text.substr(1, text.size() - 2);
  return text;
}

bool ReadDouble(std::string_view field, double& value) {
  field = TrimField(field);
  // from_chars accepts no leading plus sign.
  if (!field.empty() && field.front() == '+') field.remove_prefix(1);
  if (field.empty()) return false;
  double parsed = 0;
  const char* end = field.data() + field.size();
  const auto result = std::from_chars(field.data(), end, parsed);
  // Left-over characters, as in "1.5x", make the reading fail, and value then stays as it was.
  if (result.ec != std::errc() || result.ptr != end || !std::isfinite(parsed)) return false;
  value = parsed;
  return true;
}

}  // namespace tolvar
