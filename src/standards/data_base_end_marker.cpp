#include "standards/data_base_end_marker.h"

#include <algorithm>
#include <cmath>

#include "data/number_format.h"
#include "frame/trim_blanks.h"

namespace tolvar {

namespace {

constexpr double MaxTriples = 1e9;  // beyond any file: the rest of the text is that record's

struct LineScanner {
  std::string_view text;
  std::size_t next = 0;

  bool AtEnd() const { return next >= text.size(); }
  // The next line without its line end; `start` is where it began.
  std::string_view Take(std::size_t& start) {
    start = next;
    std::size_t end = text.find('\n', next);
    if (end == std::string_view::npos) end = text.size();
    next = end < text.size() ? end + 1 : end;
    std::string_view line = text.substr(start, end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    return line;
  }
};

bool IsBlank(std::string_view line) { return line.find_first_not_of(" \t") == std::string_view::npos; }

// Numbers on a line: the items between commas, blanks and tabs.
double CountNumbers(std::string_view line) {
  double count = 0;
  bool inItem = false;
  for (char c : line) {
    const bool separator = c == ',' || c == ' ' || c == '\t';
    if (!separator && !inItem) ++count;
    inItem = !separator;
  }
  return count;
}

// The line count of a record from its line 4 (the first item).
double TripleCount(std::string_view line4) {
  std::string_view first = line4.substr(0, line4.find(','));
  const double n = std::floor(TextToNumber(first));
  return n > 0 ? std::min(n, MaxTriples) : 0.0;
}

}  // namespace

std::size_t EndMarkerOffset(std::string_view text) {
  LineScanner lines{text};
  std::size_t start = 0;
  while (!lines.AtEnd()) {
    std::string_view id = lines.Take(start);
    if (IsBlank(id)) continue;
    if (TrimBlanks(id.substr(0, id.find(','))) == "0000") return start;
    lines.Take(start);  // elements
    lines.Take(start);  // title
    if (lines.AtEnd()) break;
    std::string_view line4 = lines.Take(start);
    const double wanted = 4 + 3 * TripleCount(line4);
    double seen = CountNumbers(line4);
    while (seen < wanted && !lines.AtEnd()) seen += CountNumbers(lines.Take(start));
  }
  return text.size();
}

}  // namespace tolvar
