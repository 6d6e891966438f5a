#include "standards/jcpds_file.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <limits>
#include <optional>

#include "data/number_format.h"

namespace tolvar {

namespace {

bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\v' || c == '\f'; }
bool IsSeparator(char c) { return IsBlank(c) || c == ','; }

bool IsBlankLine(std::string_view line) {
  for (char c : line)
    if (!IsSeparator(c)) return false;
  return true;
}

std::string_view Trimmed(std::string_view text) {
  while (!text.empty() && IsBlank(text.front())) text.remove_prefix(1);
  while (!text.empty() && IsBlank(text.back())) text.remove_suffix(1);
  return text;
}

std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

// The leading items of a line that are numbers, at most `most` of them.
std::vector<double> LeadingNumbers(std::string_view line, std::size_t most) {
  std::vector<double> values;
  std::size_t p = 0;
  while (values.size() < most) {
    while (p < line.size() && IsSeparator(line[p])) ++p;
    std::size_t end = p;
    while (end < line.size() && !IsSeparator(line[end])) ++end;
    double value = 0;
    const std::string_view item = line.substr(p, end - p);
    if (end == p || !ParseNumber(item, value)) break;
    // A magnitude beyond the float range must not stand as the largest float.
    float single = 0;
    if (!ParseFloatNumber(item, single) && std::fabs(value) >= 1)
      value = std::copysign(std::numeric_limits<double>::infinity(), value);
    values.push_back(value);
    p = end;
  }
  return values;
}

// The first two items of a line as d and intensity, and h, k, l when the next three are numbers.
std::optional<JcpdsRow> RowOf(std::string_view line) {
  std::vector<double> values = LeadingNumbers(line, 5);
  if (values.size() < 2) return std::nullopt;
  JcpdsRow row{values[0], values[1], 0, values.size() == 5, 0, 0, 0};
  if (row.hasHkl) {
    row.h = values[2];
    row.k = values[3];
    row.l = values[4];
  }
  return row;
}

struct KeyLine {
  std::string key;  // upper case
  std::string_view value;
};

// "KEY: value", the key a word of letters, digits, "_" or "#".
std::optional<KeyLine> KeyOf(std::string_view line) {
  std::size_t p = 0;
  while (p < line.size() && IsBlank(line[p])) ++p;
  std::size_t start = p;
  while (p < line.size() && (std::isalnum(static_cast<unsigned char>(line[p])) || line[p] == '_' || line[p] == '#')) ++p;
  if (p == start) return std::nullopt;
  std::string key(line.substr(start, p - start));
  while (p < line.size() && IsBlank(line[p])) ++p;
  if (p == line.size() || line[p] != ':') return std::nullopt;
  for (char& c : key) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return KeyLine{key, line.substr(p + 1)};
}

// The widest d range of the parameter set, in angstrom. A line beyond it can never be matched,
// and as the first line of a record it would have every search skip the phase.
constexpr double MaxReferenceD = 1000;

// Adds the row read from `text` (found on line `lineNumber`) or says why it is left out.
void AddRow(JcpdsFile& file, std::string_view text, int lineNumber) {
  std::optional<JcpdsRow> row = RowOf(text);
  std::string where = "line " + std::to_string(lineNumber) + ": ";
  if (!row) {
    file.problems.push_back(where + "no d and intensity");
  } else if (!(row->d > 0)) {
    file.problems.push_back(where + "d is not above 0");
  } else if (row->d > MaxReferenceD || !std::isnormal(static_cast<float>(row->d))) {
    // So small a d would be 0 or lose its digits as a float, and its angle would be infinite.
    file.problems.push_back(where + "d is out of range");
  } else if (!(row->intensity >= 0)) {
    file.problems.push_back(where + "the intensity is below 0");
  } else if (!std::isfinite(row->intensity)) {
    file.problems.push_back(where + "the intensity is out of range");
  } else {
    row->lineNumber = lineNumber;
    file.rows.push_back(*row);
  }
}

// The last run of rows among lines[from..]: lines whose first two items are numbers, blank lines
// between them allowed. Each row is given as its line index.
std::vector<std::size_t> LastRunOfRows(const std::vector<std::string_view>& lines, std::size_t from) {
  std::vector<std::size_t> last, current;
  for (std::size_t i = from; i < lines.size(); ++i) {
    if (IsBlankLine(lines[i])) continue;
    if (RowOf(lines[i]) && !KeyOf(lines[i])) {
      current.push_back(i);
      continue;
    }
    if (!current.empty()) last.swap(current);
    current.clear();
  }
  if (!current.empty()) last.swap(current);
  return last;
}

void AddRun(JcpdsFile& file, const std::vector<std::string_view>& lines, std::size_t from) {
  for (std::size_t i : LastRunOfRows(lines, from)) AddRow(file, lines[i], static_cast<int>(i + 1));
}

// The cell keys and where their values go; the first of each key counts.
void ReadCellKey(JcpdsCell& cell, const KeyLine& key, std::vector<std::string>& seen) {
  if (std::find(seen.begin(), seen.end(), key.key) != seen.end()) return;
  if (key.key == "SYMMETRY") {
    std::string_view value = Trimmed(key.value);
    cell.symmetry = std::string(value.substr(0, value.find_first_of(" \t")));
    for (char& c : cell.symmetry) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    seen.push_back(key.key);
    return;
  }
  const std::pair<const char*, double*> numbers[] = {{"A", &cell.a},         {"B", &cell.b},        {"C", &cell.c},
                                                     {"ALPHA", &cell.alpha}, {"BETA", &cell.beta}, {"GAMMA", &cell.gamma}};
  for (const auto& [name, value] : numbers) {
    if (key.key != name) continue;
    std::vector<double> read = LeadingNumbers(key.value, 1);
    if (!read.empty()) *value = read[0];
    seen.push_back(key.key);
  }
}

void ReadKeyed(JcpdsFile& file, const std::vector<std::string_view>& lines) {
  bool named = false;
  bool anyDihkl = false;
  std::vector<std::string> cellKeys;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    std::optional<KeyLine> key = KeyOf(lines[i]);
    if (!key) continue;
    ReadCellKey(file.cell, *key, cellKeys);
    if (key->key == "COMMENT" && !named) {
      file.name = std::string(Trimmed(key->value));
      named = true;
    } else if (key->key == "DIHKL") {
      anyDihkl = true;
      AddRow(file, key->value, static_cast<int>(i + 1));
    }
  }
  if (!anyDihkl) AddRun(file, lines, 0);
}

bool IsLoneNumber(std::string_view line) {
  std::string_view text = Trimmed(line);
  double ignored = 0;
  return !text.empty() && text.find_first_of(" \t,") == std::string_view::npos && ParseNumber(text, ignored);
}

void ReadOlder(JcpdsFile& file, const std::vector<std::string_view>& lines, std::size_t first) {
  bool versionFirst = IsLoneNumber(lines[first]);
  std::size_t nameLine = first + (versionFirst ? 1 : 0);
  if (nameLine < lines.size()) file.name = std::string(Trimmed(lines[nameLine]));
  AddRun(file, lines, first + (versionFirst ? 4 : 2));
}

}  // namespace

std::string ReadJcpdsText(std::string_view text, JcpdsFile& file) {
  file = JcpdsFile{};
  if (text.find('\0') != std::string_view::npos) return "not a text file (it holds NUL bytes)";
  std::vector<std::string_view> lines = SplitLines(text);
  std::size_t first = 0;
  while (first < lines.size() && IsBlankLine(lines[first])) ++first;
  if (first == lines.size()) return "the file is empty";
  std::optional<KeyLine> key = KeyOf(lines[first]);
  file.keyed = key && key->key == "VERSION";
  if (file.keyed) {
    ReadKeyed(file, lines);
  } else {
    ReadOlder(file, lines, first);
  }
  if (!file.rows.empty()) return {};
  if (!file.problems.empty()) return "no readable line (" + file.problems.front() + ")";
  return file.keyed ? "no line list (no DIHKL lines and no rows of d and intensity)"
                    : "no line list (no rows of d and intensity after the header lines)";
}

}  // namespace tolvar
