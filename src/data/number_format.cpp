/*
 * Turns numbers into text and text into numbers. Reading passes the characters through a small
 * state machine that collects sign, digits and exponent, then rebuilds them as a plain string for
 * std::from_chars; the reading functions share that grammar and differ in how they treat leftover
 * text and values out of range. Printing rounds to 7 significant digits with std::to_chars and
 * lays the digits out by hand in fixed or exponent form. Template printing first finds the run of
 * "#" and then fits the rounded value into it. No state is kept between calls.
 */
#include "data/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <iterator>
#include <limits>
#include <optional>
#include <system_error>

namespace tolvar {

namespace {

constexpr int SignificantDigits = 7;
// Bounds both the digits before the point and the distance of the last digit from the units place;
// a number past either bound is printed in exponent form.
constexpr int FixedFormLimit = 7;
constexpr double FloatMax = std::numeric_limits<float>::max();

bool IsSkipped(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }
bool IsExponentMarker(char c) { return c == 'E' || c == 'e' || c == 'D' || c == 'd'; }

// Where the scanner stands in a number.
enum class NumberPart { Start, Sign, Whole, Fraction, ExponentStart, ExponentSign, Exponent };

// What the scan of a number found.
struct ScannedNumber {
  std::string mantissa;  // digits and the point, without the sign
  bool negative = false;
  bool exponentNegative = false;
  long exponent = 0;   // saturated, so that a run of exponent digits cannot overflow
  bool hasDigit = false;
  std::size_t end = 0;  // the first character not taken
};

// Takes one character into the number; false when it cannot continue it.
bool TakeCharacter(ScannedNumber& n, NumberPart& part, char c) {
  constexpr long ExponentCap = 100000;
  switch (part) {
    case NumberPart::Start:
      if (c == '+' || c == '-') {
        n.negative = (c == '-');
        part = NumberPart::Sign;
        return true;
      }
      // With no sign in front, the same character is judged at once as a digit or a point.
      [[fallthrough]];
    case NumberPart::Sign:
    case NumberPart::Whole:
      if (IsDigit(c)) {
        n.mantissa += c;
        n.hasDigit = true;
        part = NumberPart::Whole;
        return true;
      }
      if (c == '.') {
        n.mantissa += c;
        part = NumberPart::Fraction;
        return true;
      }
      break;
    case NumberPart::Fraction:
      if (IsDigit(c)) {
        n.mantissa += c;
        n.hasDigit = true;
        return true;
      }
      break;
    case NumberPart::ExponentStart:
      if (c == '+' || c == '-') {
        n.exponentNegative = (c == '-');
        part = NumberPart::ExponentSign;
        return true;
      }
      [[fallthrough]];
    case NumberPart::ExponentSign:
    case NumberPart::Exponent:
      if (IsDigit(c)) {
        // Capping after each digit keeps the intermediate product at 1000009 or less, which fits a
        // 32-bit long.
        n.exponent = std::min(ExponentCap, n.exponent * 10 + (c - '0'));
        part = NumberPart::Exponent;
        return true;
      }
      return false;
  }
  // Reached only from the parts before the exponent. A digit must have come first, so "E5" is no
  // number, while "2E" reads as 2 with exponent 0.
  if (n.hasDigit && IsExponentMarker(c)) {
    part = NumberPart::ExponentStart;
    return true;
  }
  return false;
}

ScannedNumber ScanNumber(std::string_view text) {
  ScannedNumber n;
  NumberPart part = NumberPart::Start;
  std::size_t i = 0;
  for (; i < text.size(); ++i) {
    // Blanks do not end a number: "1 234" reads as 1234.
    if (IsSkipped(text[i])) continue;
    if (!TakeCharacter(n, part, text[i])) break;
  }
  n.end = i;
  return n;
}

// The power of ten of the leading digit, to tell an overflow from an underflow.
long LeadingPower(const ScannedNumber& n) {
  // For "123.4" the point is at 3 and the leading digit at 0, giving power 2; for "0.00123" they
  // are at 1 and 4, giving -3. The typed exponent is added to that.
  std::size_t point = n.mantissa.find('.');
  if (point == std::string::npos) point = n.mantissa.size();
  std::size_t lead = n.mantissa.find_first_not_of("0.");
  if (lead == std::string::npos) return 0;
  long power = lead < point ? static_cast<long>(point - lead) - 1 : -static_cast<long>(lead - point);
  return power + (n.exponentNegative ? -n.exponent : n.exponent);
}

double ScannedValue(const ScannedNumber& n) {
  if (!n.hasDigit) return 0;
  // The sign stays out of the string because std::from_chars rejects a leading plus; a minus is
  // applied at the end.
  std::string text = n.mantissa + "e" + (n.exponentNegative ? "-" : "") + std::to_string(n.exponent);
  double magnitude = 0;
  auto result = std::from_chars(text.data(), text.data() + text.size(), magnitude);
  // On a range error std::from_chars leaves the magnitude at 0 and does not say which end was
  // passed, so the leading digit's power decides between the float maximum and 0.
  if (result.ec == std::errc::result_out_of_range) magnitude = LeadingPower(n) > 0 ? FloatMax : 0;
  magnitude = std::min(magnitude, FloatMax);
  // Returning here gives "-0" as plain 0, without a sign.
  if (magnitude == 0) return 0;
  return n.negative ? -magnitude : magnitude;
}

// The run of "#" positions and the one point of a template.
struct TemplateField {
  std::size_t start = 0;
  std::size_t length = 0;
  int wholePositions = 0;
  int decimals = 0;
  bool point = false;
};

std::optional<TemplateField> FindField(std::string_view tmpl) {
  std::size_t first = tmpl.find('#');
  if (first == std::string_view::npos) return std::nullopt;
  TemplateField field;
  // A point directly before the first "#" belongs to the field, so ".##" has no whole positions
  // and two decimals.
  field.start = (first > 0 && tmpl[first - 1] == '.') ? first - 1 : first;
  std::size_t i = field.start;
  for (; i < tmpl.size(); ++i) {
    if (tmpl[i] == '#') {
      ++(field.point ? field.decimals : field.wholePositions);
    } else if (tmpl[i] == '.' && !field.point) {
      field.point = true;
    } else {
      // A second point or any other character ends the field; a later run of "#" is copied as
      // ordinary text.
      break;
    }
  }
  field.length = i - field.start;
  return field;
}

std::string FieldText(double value, const TemplateField& field) {
  if (!std::isfinite(value)) return "%" + NumberValueText(value);
  // The largest double has 309 digits before the point in fixed form, so 330 leaves room for the
  // point as well as the decimals.
  std::string digits(330 + static_cast<std::size_t>(field.decimals), '\0');
  auto result = std::to_chars(digits.data(), digits.data() + digits.size(), std::fabs(value),
                              std::chars_format::fixed, field.decimals);
  digits.resize(static_cast<std::size_t>(result.ptr - digits.data()));
  std::size_t point = digits.find('.');
  std::string whole = digits.substr(0, point);
  std::string tail = field.point ? "." + (point == std::string::npos ? "" : digits.substr(point + 1)) : "";
  // A value that rounds to zero shows no minus sign.
  bool negative = value < 0 && digits.find_first_of("123456789") != std::string::npos;
  std::string sign = negative ? "-" : "";
  // A lone leading zero gives way when it does not fit: -0.5 in "#.##" prints as "-.50", and 0.5
  // in ".##" as ".50".
  if (whole == "0" && static_cast<int>(sign.size() + whole.size()) > field.wholePositions) whole.clear();
  std::string text = sign + whole + tail;
  // The sign takes up a whole position. In "###.##", 12.5 becomes " 12.50", but 1234.5 needs four
  // positions and becomes "%1234.50".
  if (static_cast<int>(sign.size() + whole.size()) > field.wholePositions) return "%" + text;
  return std::string(field.length - std::min(field.length, text.size()), ' ') + text;
}

}  // namespace

void AppendNumberText(std::string& out, double value) {
  if (std::isnan(value)) return void(out += " NaN");
  if (std::isinf(value)) return void(out += value < 0 ? "-INF" : " INF");
  // Negative zero compares equal to 0 and so prints without a minus.
  if (value == 0) return void(out += " 0");
  char text[48];
  char* p = text;
  *p++ = value < 0 ? '-' : ' ';
  const double magnitude = std::fabs(value);
  // Whole numbers of up to 7 digits (counts, most of what is printed) stand as they are.
  if (magnitude < 1e7 && value == std::trunc(value)) {
    p = std::to_chars(p, std::end(text), static_cast<long>(magnitude)).ptr;
    return void(out.append(text, p));
  }
  // The magnitude rounded to 7 significant digits as D x 10^e, D without trailing zeros.
  char scientific[40];  // "d.dddddde+xx"
  // Rounding comes before the choice of form, since it can carry into a new digit: 999999.96
  // becomes 1.000000e+06 and is then printed as 1000000.
  const char* end = std::to_chars(scientific, std::end(scientific), magnitude, std::chars_format::scientific,
                                  SignificantDigits - 1).ptr;
  const char* mark = std::find(static_cast<const char*>(scientific), end, 'e');
  char digits[SignificantDigits];
  int n = 0;
  digits[n++] = scientific[0];
  // Starts at index 2 to step over the point; the six decimals and the first digit fill the array
  // exactly.
  for (const char* c = scientific + 2; c < mark; ++c) digits[n++] = *c;
  while (n > 1 && digits[n - 1] == '0') --n;
  int power = 0;
  // std::from_chars accepts a minus but not a plus, so a plus is skipped.
  std::from_chars(mark + (mark[1] == '+' ? 2 : 1), end, power);
  const int exponent = power - n + 1;  // the power of ten of D's last digit
  // 1.5406 has D = 15406 and exponent -4, so it stays fixed with one digit before the point.
  // .00001234568 has seven digits and exponent -11, so it goes to exponent form.
  if (std::abs(exponent) <= FixedFormLimit && exponent + n <= FixedFormLimit) {
    const int whole = n + exponent;  // digits before the point
    if (exponent >= 0) {
      p = std::copy(digits, digits + n, p);
      p = std::fill_n(p, exponent, '0');
    } else if (whole > 0) {
      p = std::copy(digits, digits + whole, p);
      *p++ = '.';
      p = std::copy(digits + whole, digits + n, p);
    } else {
      *p++ = '.';
      // Zeros between the point and the first digit: .05 has D = 5 and exponent -2, so whole is -1
      // and one zero is written.
      p = std::fill_n(p, -whole, '0');
      p = std::copy(digits, digits + n, p);
    }
  } else {
    *p++ = digits[0];
    if (n > 1) {
      *p++ = '.';
      p = std::copy(digits + 1, digits + n, p);
    }
    *p++ = 'E';
    *p++ = power < 0 ? '-' : '+';
    // The exponent has at least two digits; three-digit ones are written in full.
    if (std::abs(power) < 10) *p++ = '0';
    p = std::to_chars(p, std::end(text), std::abs(power)).ptr;
  }
  out.append(text, p);
}

std::string NumberText(double value) {
  std::string text;
  AppendNumberText(text, value);
  return text;
}

std::string NumberItem(double value) { return NumberText(value) + " "; }

std::string NumberValueText(double value) {
  std::string text = NumberText(value);
  if (!text.empty() && text[0] == ' ') text.erase(0, 1);
  return text;
}

double TextToNumber(std::string_view text) { return ScannedValue(ScanNumber(text)); }

bool ParseNumber(std::string_view text, double& value) {
  ScannedNumber n = ScanNumber(text);
  if (!n.hasDigit) return false;
  // Only blanks may follow the number. On failure the caller's value is left untouched.
  for (std::size_t i = n.end; i < text.size(); ++i) {
    if (!IsSkipped(text[i])) return false;
  }
  value = ScannedValue(n);
  return true;
}

bool ParseFloatNumber(std::string_view text, float& value) {
  ScannedNumber n = ScanNumber(text);
  if (!n.hasDigit) return false;
  for (std::size_t i = n.end; i < text.size(); ++i)
    if (!IsSkipped(text[i])) return false;
  // Converted here and not through ScannedValue, which would clamp a value out of range and hide
  // the failure this function has to report.
  const std::string digits = n.mantissa + "e" + (n.exponentNegative ? "-" : "") + std::to_string(n.exponent);
  double magnitude = 0;
  auto result = std::from_chars(digits.data(), digits.data() + digits.size(), magnitude);
  if (result.ec != std::errc() || magnitude > FloatMax) return false;
  if (magnitude != 0 && magnitude < std::numeric_limits<float>::min()) return false;
  const auto single = static_cast<float>(magnitude);
  value = n.negative ? -single : single;
  return true;
}

std::string FormatTemplate(double value, std::string_view tmpl) {
  std::optional<TemplateField> field = FindField(tmpl);
  // A template without "#" is used as a prefix: the number follows it in the NumberText form.
  if (!field) return std::string(tmpl) + NumberText(value);
  return std::string(tmpl.substr(0, field->start)) + FieldText(value, *field) +
         std::string(tmpl.substr(field->start + field->length));
}

}  // namespace tolvar
