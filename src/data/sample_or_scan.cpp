/*
 * Decides whether bytes are a sample file, first by the ending of the file name and then by the
 * shape of the first four lines. The fourth line must pass as a header, and the three lines above
 * it must not all pass as scan rows. Both tests take their numbers through the same finite-number
 * check.
 */
#include "data/sample_or_scan.h"

#include <cctype>
#include <cmath>
#include <vector>

#include "data/number_format.h"

namespace tolvar {

namespace {

// A number as the sample reader reads it, and finite.
bool Number(std::string_view text, double& value) { return ParseNumber(text, value) && std::isfinite(value); }

// A line that begins with two numbers, as a row of a column scan does.
bool NumberRow(std::string_view line) {
  int numbers = 0;
  std::size_t at = 0;
  while (numbers < 2) {
    while (at < line.size() && (std::isspace(static_cast<unsigned char>(line[at])) || line[at] == ',' || line[at] == ';')) ++at;
    const std::size_t end = line.find_first_of(" \t,;", at);
    double value = 0;
    // The bounds test comes first, so substr is only called with a position inside the line. A
    // line that runs out before two numbers is no row.
    if (at >= line.size() || !Number(line.substr(at, end - at), value)) return false;
    ++numbers;
    at = end == std::string_view::npos ? line.size() : end;
  }
  return true;
}

bool SampleHeader(std::string_view line) {
  std::vector<std::string_view> fields;
  for (std::size_t at = 0;;) {
    const std::size_t comma = line.find(',', at);
    // Without a further comma the length is more than what is left, and substr stops at the end of
    // the line.
    fields.push_back(line.substr(at, comma - at));
    if (comma == std::string_view::npos) break;
    at = comma + 1;
  }
  double count = 0, wavelength = 0, rir = 0;
  return fields.size() == 3 && Number(fields[0], count) && Number(fields[1], wavelength) && Number(fields[2], rir) &&
         count >= 0 && count == std::floor(count) && wavelength > 0;
}

}  // namespace

bool LooksLikeSampleFile(std::string_view bytes, std::string_view fileName) {
  const std::size_t dot = fileName.rfind('.');
  if (dot != std::string_view::npos && fileName.size() - dot == 3 &&
      std::toupper(static_cast<unsigned char>(fileName[dot + 1])) == 'D' &&
      std::toupper(static_cast<unsigned char>(fileName[dot + 2])) == 'I')
    return true;
  std::vector<std::string_view> lines;
  for (std::size_t at = 0; at < bytes.size() && lines.size() < 4;) {
    std::size_t end = bytes.find('\n', at);
    if (end == std::string_view::npos) end = bytes.size();
    std::string_view line = bytes.substr(at, end - at);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.push_back(line);
    at = end + 1;
  }
  if (lines.size() < 4 || !SampleHeader(lines[3])) return false;
  // A scan row such as "20,150,12" passes as a header too, so three rows of numbers above it
  // decide for a scan.
  return !(NumberRow(lines[0]) && NumberRow(lines[1]) && NumberRow(lines[2]));
}

}  // namespace tolvar
