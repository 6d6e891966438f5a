#include "data/column_scan.h"

#include <cctype>
#include <charconv>
#include <vector>

#include "data/scan_ranges.h"
#include "data/scan_text.h"

namespace tolvar {

namespace {

bool IsSeparator(char c) { return c == ' ' || c == '\t' || c == ',' || c == ';'; }

// A number as the columns write one; "nan" and "inf" count too, so that the checks name them.
bool ReadItem(std::string_view item, double& value) {
  if (!item.empty() && item.front() == '+') item.remove_prefix(1);
  const auto result = std::from_chars(item.data(), item.data() + item.size(), value);
  return !item.empty() && result.ec == std::errc() && result.ptr == item.data() + item.size();
}

// The numbers a line begins with, at most three.
int LeadingNumbers(std::string_view line, double (&numbers)[3]) {
  int count = 0;
  std::size_t i = 0;
  while (count < 3) {
    while (i < line.size() && IsSeparator(line[i])) ++i;
    const std::size_t start = i;
    while (i < line.size() && !IsSeparator(line[i])) ++i;
    if (i == start || !ReadItem(line.substr(start, i - start), numbers[count])) break;
    ++count;
  }
  return count;
}

bool EndsWith(std::string_view name, std::string_view ending) {
  if (name.size() < ending.size()) return false;
  for (std::size_t i = 0; i < ending.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(name[name.size() - ending.size() + i])) != ending[i]) return false;
  return true;
}

std::string CommentTitle(const std::vector<std::string_view>& lines) {
  for (std::string_view line : lines) {
    line = TrimField(line);
    if (line.empty()) continue;
    if (line.front() != '#' && line.front() != '!' && line.front() != ';') return {};
    return std::string(TrimField(line.substr(1)));
  }
  return {};
}

}  // namespace

std::string ReadColumnScan(std::string_view bytes, std::string_view fileName, Scan& scan) {
  const std::vector<std::string_view> lines = TextLines(bytes);
  const bool uncertainties = EndsWith(fileName, ".xye");
  ScanRange points;
  int singles = 0;
  for (std::string_view line : lines) {
    double numbers[3] = {0, 0, 0};
    const int count = LeadingNumbers(line, numbers);
    if (count == 1) ++singles;
    if (count < 2) continue;
    points.twoTheta.push_back(numbers[0]);
    points.intensity.push_back(numbers[1]);
    points.variance.push_back(uncertainties && count == 3 ? numbers[2] * numbers[2] : numbers[1]);
  }
  if (points.twoTheta.empty())
    return singles > 1 ? "it holds a single column of numbers: no angles" : "it is no scan: no lines of numbers in it";
  scan.format = "plain columns";
  scan.title = CommentTitle(lines);
  JoinRanges(SplitAtDrops(points), scan);
  return {};
}

}  // namespace tolvar
