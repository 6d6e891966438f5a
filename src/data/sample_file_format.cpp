#include "data/sample_file_format.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/field_reader.h"
#include "data/line_position.h"
#include "data/number_format.h"
#include "data/trim_blanks.h"
#include "platform/file_error_codes.h"

namespace tolvar {

namespace {

constexpr int PairsPerLine = 3;
constexpr std::string_view LineEnd = "\r\n";

// Reads fields one by one; the first failure is kept with its place and leaves the target as it
// was.
struct FieldSteps {
  FieldReader& reader;
  ReadFailure& failure;
  std::string where;

  FieldSteps& At(std::string place) {
    where = std::move(place);
    return *this;
  }
  bool Fail(int code) {
    failure.code = code;
    failure.where = where;
    return false;
  }
  bool Text(std::string& into) {
    std::string text;
    if (int code = reader.ReadText(text)) return Fail(code);
    into = std::move(text);
    return true;
  }
  bool Number(float& into) {
    float value = 0;
    if (int code = reader.ReadNumber(value)) return Fail(code);
    into = value;
    return true;
  }
};

bool ReadHeader(FieldSteps& read, PatternSlot& p, float& n, bool& elementsRead) {
  if (!read.At("the SampleID").Text(p.id) || !read.At("the elements").Text(p.elements)) return false;
  p.elements = std::string(TrimBlanks(p.elements));
  elementsRead = true;
  return read.At("the title").Text(p.title) && read.At("the count").Number(n) &&
         read.At("the wavelength").Number(p.Lamda) && read.At("the RIR").Number(p.rir);
}

bool Keeps(const SampleLimits& limits, float lamda, float d, float intensity) {
  return d <= limits.dMaximum && d >= limits.dMinimum && intensity >= limits.intensityBackground && d > 0 &&
         IsDiffractionSine(SineFromD(lamda, d));
}

std::string PairPlace(double i, float n) {
  return "pair " + std::to_string(static_cast<long long>(i)) + " of" + NumberText(n);
}

// Reads up to n pairs into the pattern's lines; the number of lines kept.
int ReadLines(FieldSteps& read, const SampleLimits& limits, PatternSlot& p, float n) {
  const int capacity = std::max(limits.maxLines, 0);
  if (p.lines.size() < static_cast<std::size_t>(capacity) + 1) p.lines.resize(static_cast<std::size_t>(capacity) + 1);
  int kept = 0;
  // A count that is negative or NaN reads nothing; a huge one reads until the file ends.
  for (double i = 1; i <= n; ++i) {
    float d = 0;
    float intensity = 0;
    if (!read.At(PairPlace(i, n)).Number(d) || !read.Number(intensity)) break;
    if (!Keeps(limits, p.Lamda, d, intensity)) continue;
    if (kept == capacity) {
      read.Fail(file_error::TypeMismatch);
      read.failure.detail = "more lines than the " + std::to_string(capacity) + " a pattern holds; the first " +
                            std::to_string(capacity) + " are kept";
      break;
    }
    p.Line(++kept) = {ThetaFromD(p.Lamda, d), d, intensity, 0};
  }
  return kept;
}

// The shortest digits that read back as the float (at most 9), in the layout of the
// number-to-text form with more digits allowed: fixed for moderate powers, else exponent form.
std::string ShortestText(float magnitude) {
  char buf[32];
  auto result = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  std::string_view text(buf, static_cast<std::size_t>(result.ptr - buf));  // "d.ddde+xx"
  std::size_t e = text.find('e');
  std::string digits(1, text[0]);
  if (e > 1) digits += text.substr(2, e - 2);
  int power = std::atoi(std::string(text.substr(e + 1)).c_str());
  int n = static_cast<int>(digits.size());
  if (power > 9 || power < -5) {
    std::string exponent = std::to_string(std::abs(power));
    if (exponent.size() < 2) exponent.insert(0, "0");
    return digits.substr(0, 1) + (n > 1 ? "." + digits.substr(1) : "") + "E" + (power < 0 ? "-" : "+") + exponent;
  }
  if (power < 0) return "." + std::string(static_cast<std::size_t>(-power - 1), '0') + digits;
  if (n <= power + 1) return digits + std::string(static_cast<std::size_t>(power + 1 - n), '0');
  return digits.substr(0, static_cast<std::size_t>(power + 1)) + "." +
         digits.substr(static_cast<std::size_t>(power + 1));
}

bool ReadsBackAs(std::string_view text, float value) {
  text = TrimBlanks(text);
  float back = 0;
  return ParseFloatField(text.data(), text.size(), back) == 0 &&
         std::bit_cast<std::uint32_t>(back) == std::bit_cast<std::uint32_t>(value);
}

// A number as an item of a file line: its text and one blank after it.
std::string Item(float value) { return SampleNumberText(value) + " "; }

// A text field: quoted when a comma (or a leading quote) would cut it; quotes cannot stand inside
// quotes, so they become apostrophes there. Line ends inside a text become blanks.
std::string TextField(std::string_view text) {
  std::string field(text);
  std::replace_if(field.begin(), field.end(), [](char c) { return c == '\r' || c == '\n'; }, ' ');
  std::size_t first = field.find_first_not_of(" \t");
  bool leadingQuote = first != std::string::npos && field[first] == '"';
  if (field.find(',') == std::string::npos && !leadingQuote) return field;
  std::replace(field.begin(), field.end(), '"', '\'');
  return "\"" + field + "\"";
}

}  // namespace

SampleReading ParseSampleFile(InputFile& file, const SampleLimits& limits, PatternSlot& pattern) {
  SampleReading reading;
  FieldReader reader(file);
  FieldSteps read{reader, reading.failure, ""};
  float n = 0;
  int kept = 0;
  if (ReadHeader(read, pattern, n, reading.elementsRead)) kept = ReadLines(read, limits, pattern, n);
  pattern.count = static_cast<float>(kept);
  pattern.scale = 1;
  return reading;
}

SampleReading ParseSampleFile(std::string_view bytes, const SampleLimits& limits, PatternSlot& pattern) {
  InputFile file;
  SampleReading reading;
  if (int code = file.OpenText(bytes)) {
    reading.failure.code = code;
    pattern.count = 0;
    pattern.scale = 1;
    return reading;
  }
  return ParseSampleFile(file, limits, pattern);
}

std::string SampleFileText(const PatternSlot& p) {
  std::size_t n = HeldLines(p);
  std::string text;
  for (const std::string* field : {&p.id, &p.elements, &p.title}) text += TextField(*field) + std::string(LineEnd);
  text += Item(static_cast<float>(n)) + "," + Item(p.Lamda) + "," + Item(p.rir) + std::string(LineEnd);
  for (std::size_t i = 1; i <= n; ++i) {
    text += Item(p.lines[i].d) + "," + Item(p.lines[i].intensity);
    bool lineFull = i % PairsPerLine == 0 || i == n;
    text += lineFull ? LineEnd : std::string_view(",");
  }
  return text;
}

std::string SampleNumberText(float value) {
  std::string text = NumberText(value);
  if (!std::isfinite(value) || ReadsBackAs(text, value)) return text;
  return (std::signbit(value) ? "-" : " ") + ShortestText(std::fabs(value));
}

}  // namespace tolvar
