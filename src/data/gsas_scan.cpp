/*
 * Turns the first bank of a GSAS powder file into angles, intensities and variances. ReadGsasScan
 * finds the BANK line, has ReadBankLine fill a Bank from it, then passes the following lines one
 * by one to the reader for the bank's record form. Those readers append to the scan, and the size
 * of scan.intensity is the progress count they share with the main loop, so the scan must arrive
 * with empty vectors. A problem comes back as a text, empty on success, and may leave the scan
 * partly filled.
 */
#include "data/gsas_scan.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <optional>
#include <vector>

#include "data/scan_text.h"

namespace tolvar {

namespace {

// The BANK line comes after the title and perhaps a few comment or instrument-file lines.
constexpr std::size_t HeaderLines = 32;
// Far above any real bank; a larger count is a damaged line, not a reason to reserve memory.
constexpr double MostPoints = 1e8;

// Std and Esd records hold no angles, so theirs are computed from the BANK line; Fxy and Fxye give
// one with each point.
enum class Records { Std, Esd, Fxy, Fxye };

struct Bank {
  std::size_t points = 0;
  Records records = Records::Std;
  double start = 0, step = 0;  // degrees, for the records without angles
};

bool IsBankLine(std::string_view line) { return line.substr(0, 4) == "BANK" && (line.size() == 4 || line[4] == ' '); }

// The words are views into the line and last only as long as its text; a run of blanks yields no
// empty word.
std::vector<std::string_view> Words(std::string_view line) {
  std::vector<std::string_view> words;
  std::size_t i = 0;
  while (i < line.size()) {
    while (i < line.size() && (line[i] == ' ' || line[i] == '\t')) ++i;
    const std::size_t start = i;
    while (i < line.size() && line[i] != ' ' && line[i] != '\t') ++i;
    if (i > start) words.push_back(line.substr(start, i - start));
  }
  return words;
}

// No value for any other word, which lets ReadBankLine step over the numeric coefficients.
std::optional<Records> RecordsNamed(std::string_view word) {
  static constexpr std::array<std::pair<std::string_view, Records>, 4> Names = {
      {{"STD", Records::Std}, {"ESD", Records::Esd}, {"FXY", Records::Fxy}, {"FXYE", Records::Fxye}}};
  for (const auto& [name, records] : Names)
    if (word == name) return records;
  return std::nullopt;
}

// BANK n points records BINTYP coefficients... [STD|ESD|ALT|FXY|FXYE]
std::string ReadBankLine(std::string_view line, Bank& bank) {
  const std::vector<std::string_view> words = Words(line);
  double points = 0;
  // The range tests stand before the cast because converting an out-of-range double to an integer
  // is undefined; the last comparison refuses a fraction such as 100.5.
  if (words.size() < 5 || !ReadDouble(words[2], points) || points < 0 || points > MostPoints || points != static_cast<std::size_t>(points))
    return "its BANK line does not give the number of points";
  bank.points = static_cast<std::size_t>(points);
  // The number of coefficients varies, so each word from the sixth on is tried as a record form. A
  // line that names none stays STD.
  for (std::size_t i = 5; i < words.size(); ++i) {
    if (words[i] == "ALT") return "its bank is in the ALT form, which time-of-flight data use: not a 2theta scan";
    if (auto records = RecordsNamed(words[i])) bank.records = *records;
  }
  const std::string_view bins = words[4];
  // These records bring their own angles, so the bin type does not matter and start and step stay
  // 0.
  if (bank.records == Records::Fxy || bank.records == Records::Fxye) return {};
  if (bins != "CONST" && bins != "CONS")
    return "its bank has bins of type " + std::string(bins) + ", which time-of-flight data use: not a 2theta scan";
  if (words.size() < 7 || !ReadDouble(words[5], bank.start) || !ReadDouble(words[6], bank.step))
    return "its BANK line does not give the first angle and the step";
  // "CONST 1000 2" gives a start of 10 degrees and a step of 0.02.
  bank.start /= 100;  // centidegrees
  bank.step /= 100;
  return {};
}

std::string FieldProblem(std::size_t lineNumber, std::string_view field) {
  return "line " + std::to_string(lineNumber) + ": \"" + std::string(TrimField(field)) + "\" is not a number";
}

// A blank field counts as 0, as GSAS writes short fields at the end of a line.
bool ReadFixedField(std::string_view line, std::size_t at, std::size_t width, double& value) {
  // substr throws when its start lies beyond the end, so a field past a short line's end becomes
  // an empty one and reads as 0.
  const std::string_view field = at < line.size() ? line.substr(at, width) : std::string_view();
  if (TrimField(field).empty()) {
    value = 0;
    return true;
  }
  return ReadDouble(field, value);
}

// STD: ten fields of 8 characters a line, each the number of counters (2 characters, blank for
// one) and the intensity (6). The intensity is taken as their mean: variance intensity / counters.
std::string ReadStdLine(std::string_view line, std::size_t lineNumber, const Bank& bank, Scan& scan) {
  // The loop covers 80 columns whatever the line's length; the point count ends it early on the
  // bank's last line, so that padding there adds no points.
  for (std::size_t at = 0; at < 80 && scan.intensity.size() < bank.points; at += 8) {
    double counters = 0, value = 0;
    // A read fails only on a field that is not blank, so here `at` lies inside the line and substr
    // cannot throw.
    if (!ReadFixedField(line, at, 2, counters) || counters < 0) return FieldProblem(lineNumber, line.substr(at, 8));
    if (!ReadFixedField(line, at + 2, 6, value)) return FieldProblem(lineNumber, line.substr(at, 8));
    scan.intensity.push_back(value);
    // " 2  1000" is 2 counters and intensity 1000, variance 500. Blank or zero counters count as
    // one, which also avoids a division by zero.
    scan.variance.push_back(value / std::max(counters, 1.0));
  }
  return {};
}

// ESD: five pairs of intensity and its standard uncertainty, 8 characters each.
std::string ReadEsdLine(std::string_view line, std::size_t lineNumber, const Bank& bank, Scan& scan) {
  for (std::size_t at = 0; at < 80 && scan.intensity.size() < bank.points; at += 16) {
    double value = 0, esd = 0;
    if (!ReadFixedField(line, at, 8, value)) return FieldProblem(lineNumber, line.substr(at, 8));
    if (!ReadFixedField(line, at + 8, 8, esd)) return FieldProblem(lineNumber, line.substr(at + 8, 8));
    scan.intensity.push_back(value);
    scan.variance.push_back(esd * esd);
  }
  return {};
}

// FXY and FXYE: one point a line, its angle in centidegrees, intensity and (FXYE) uncertainty.
std::string ReadXyLine(std::string_view line, std::size_t lineNumber, const Bank& bank, Scan& scan) {
  const std::vector<std::string_view> words = Words(line);
  // A blank line adds no point here, unlike in the fixed-width forms, where blank fields are
  // zeros.
  if (words.empty()) return {};
  const std::size_t needed = bank.records == Records::Fxye ? 3 : 2;
  if (words.size() < needed) return "line " + std::to_string(lineNumber) + " holds too few numbers";
  double x = 0, y = 0, esd = 0;
  // Words beyond the needed ones are ignored.
  for (std::size_t i = 0; i < needed; ++i)
    if (!ReadDouble(words[i], i == 0 ? x : i == 1 ? y : esd)) return FieldProblem(lineNumber, words[i]);
  scan.twoTheta.push_back(x / 100);
  scan.intensity.push_back(y);
  // Without an uncertainty the intensity serves as its own variance, as in counting statistics; an
  // FXYE uncertainty of 5 gives 25.
  scan.variance.push_back(needed == 3 ? esd * esd : y);
  return {};
}

const char* FormatName(Records records) {
  switch (records) {
    case Records::Std: return "GSAS STD";
    case Records::Esd: return "GSAS ESD";
    case Records::Fxy: return "GSAS FXY";
    case Records::Fxye: return "GSAS FXYE";
  }
  return "GSAS";
}

}  // namespace

bool LooksLikeGsas(std::string_view bytes) {
  const std::vector<std::string_view> lines = TextLines(bytes.substr(0, 81 * HeaderLines));
  for (std::size_t i = 1; i < lines.size() && i < HeaderLines; ++i)
    if (IsBankLine(lines[i])) return true;
  return false;
}

std::string ReadGsasScan(std::string_view bytes, Scan& scan) {
  const std::vector<std::string_view> lines = TextLines(bytes);
  std::size_t bankLine = 1;
  while (bankLine < lines.size() && bankLine < HeaderLines && !IsBankLine(lines[bankLine])) ++bankLine;
  // The search also stops at the header limit, so the line it stopped on must be tested again.
  // Passing this proves there are at least two lines, which makes lines.front() below valid.
  if (bankLine >= lines.size() || !IsBankLine(lines[bankLine])) return "no BANK line among its first lines";
  Bank bank;
  if (std::string why = ReadBankLine(lines[bankLine], bank); !why.empty()) return why;
  scan.format = FormatName(bank.records);
  scan.title = std::string(TrimField(lines.front()));
  std::size_t i = bankLine + 1;
  // Ends at a full bank, the next BANK line or the end of the text. The index is declared outside
  // because the search for further banks starts where reading stopped.
  for (; i < lines.size() && scan.intensity.size() < bank.points && !IsBankLine(lines[i]); ++i) {
    std::string why;
    switch (bank.records) {
      case Records::Std: why = ReadStdLine(lines[i], i + 1, bank, scan); break;
      case Records::Esd: why = ReadEsdLine(lines[i], i + 1, bank, scan); break;
      case Records::Fxy:
      case Records::Fxye: why = ReadXyLine(lines[i], i + 1, bank, scan); break;
    }
    if (!why.empty()) return why;
  }
  if (std::any_of(lines.begin() + static_cast<long>(i), lines.end(), IsBankLine)) scan.notes.push_back("only the first bank read");
  if (scan.intensity.size() < bank.points)
    return "its bank ends after " + std::to_string(scan.intensity.size()) + " of its " + std::to_string(bank.points) +
           " points: the file is cut short";
  // Each angle is computed from its index, not by adding steps, so rounding errors do not build
  // up: start 10 and step 0.02 put point 100 at 12 degrees.
  if (bank.records == Records::Std || bank.records == Records::Esd) {
    scan.twoTheta.resize(bank.points);
    for (std::size_t i = 0; i < bank.points; ++i) scan.twoTheta[i] = bank.start + bank.step * static_cast<double>(i);
  }
  return {};
}

}  // namespace tolvar
