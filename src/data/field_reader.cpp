#include "data/field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>

namespace tolvar {

namespace {

bool IsBlank(int c) { return c == ' ' || c == '\t'; }
bool IsLineEnd(int c) { return c == '\r' || c == '\n'; }
bool EndsNumber(int c) { return c == ',' || IsBlank(c) || IsLineEnd(c) || c < 0; }

// Why nothing more could be read: a failing device, or the end of the file.
int EndCode(const InputFile& file) { return file.ReadError() != 0 ? file.ReadError() : file_error::PastEnd; }

// The power of ten of the first nonzero digit of a well-formed decimal number ("0.05e3" gives 1),
// the exponent saturated: it tells an overflow from an underflow beyond any float range.
long LeadingPower(const char* first, const char* last) {
  constexpr long Cap = 1000000;
  const char* mark = std::find_if(first, last, [](char c) { return c == 'e' || c == 'E'; });
  long exponent = 0;
  const char* p = mark == last ? last : mark + 1;
  bool exponentNegative = p < last && *p == '-';
  if (p < last && (*p == '+' || *p == '-')) ++p;
  for (; p < last; ++p) exponent = std::min(Cap, exponent * 10 + (*p - '0'));
  const char* point = std::find(first, mark, '.');
  const char* lead = std::find_if(first, mark, [](char c) { return c >= '1' && c <= '9'; });
  if (lead == mark) return 0;
  long power = lead < point ? static_cast<long>(point - lead) - 1 : -static_cast<long>(lead - point);
  return power + (exponentNegative ? -exponent : exponent);
}

}  // namespace

int ParseFloatField(const char* text, std::size_t length, float& value) {
  value = 0;
  if (length == 0) return 0;
  const char* first = text;
  const char* last = text + length;
  bool negative = false;
  if (*first == '+' || *first == '-') {
    negative = *first == '-';
    ++first;
  }
  // One sign only: from_chars would take a second minus itself ("--5" is not 5).
  if (first < last && (*first == '+' || *first == '-')) return file_error::TypeMismatch;
  // Only plain decimal numbers: from_chars would take "nan", "inf" and hexadecimal forms too.
  bool digit = false;
  for (const char* p = first; p < last; ++p) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      digit = true;
    } else if (c != '.' && c != 'e' && c != 'E' && c != '+' && c != '-') {
      return file_error::TypeMismatch;
    }
  }
  if (!digit || first == last) return file_error::TypeMismatch;
  float parsed = 0;
  auto [end, error] = std::from_chars(first, last, parsed, std::chars_format::general);
  if (error == std::errc::result_out_of_range && end == last) {
    // Too small rounds to zero; too large is an overflow.
    if (LeadingPower(first, last) < 0) return 0;
    return file_error::Overflow;
  }
  if (error != std::errc{} || end != last) return file_error::TypeMismatch;
  if (!std::isfinite(parsed)) return file_error::Overflow;
  value = negative ? -parsed : parsed;
  return 0;
}

void FieldReader::SkipBlanks() {
  while (IsBlank(file_.Peek())) file_.Get();
}

void FieldReader::SkipLineEnd() {
  int c = file_.Peek();
  if (c == '\r') {
    file_.Get();
    if (file_.Peek() == '\n') file_.Get();
  } else if (c == '\n') {
    file_.Get();
  }
}

void FieldReader::SkipLine() {
  for (int c = file_.Peek(); c >= 0 && !IsLineEnd(c); c = file_.Peek()) file_.Get();
  SkipLineEnd();
}

bool FieldReader::AtEnd() {
  for (int c = file_.Peek(); IsBlank(c) || IsLineEnd(c); c = file_.Peek()) file_.Get();
  return file_.AtEnd();
}

int FieldReader::ReadText(std::string& text) {
  text.clear();
  SkipBlanks();
  if (file_.AtEnd()) return EndCode(file_);
  if (file_.Peek() == '"') {
    file_.Get();
    // An unclosed quote ends at the line end, which is left for the next field.
    for (int c = file_.Peek(); c >= 0 && c != '"' && !IsLineEnd(c); c = file_.Peek()) {
      if (text.size() < MaxTextLength) text.push_back(static_cast<char>(c));
      file_.Get();
    }
    if (file_.Peek() == '"') file_.Get();
    // Whatever follows the closing quote up to the comma or line end is not part of the field.
    for (int c = file_.Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = file_.Peek()) file_.Get();
  } else {
    for (int c = file_.Peek(); c >= 0 && c != ',' && !IsLineEnd(c); c = file_.Peek()) {
      if (text.size() < MaxTextLength) text.push_back(static_cast<char>(c));
      file_.Get();
    }
    while (!text.empty() && IsBlank(text.back())) text.pop_back();
  }
  if (file_.Peek() == ',') {
    file_.Get();
  } else {
    SkipLineEnd();
  }
  return 0;
}

bool FieldReader::ReadToken() {
  for (int c = file_.Peek(); IsBlank(c) || IsLineEnd(c); c = file_.Peek()) file_.Get();
  if (file_.AtEnd()) return false;
  tokenLength_ = 0;
  tokenTooLong_ = false;
  for (int c = file_.Peek(); !EndsNumber(c); c = file_.Peek()) {
    if (tokenLength_ < sizeof token_) {
      token_[tokenLength_++] = static_cast<char>(c);
    } else {
      tokenTooLong_ = true;
    }
    file_.Get();
  }
  // A comma after the number (and its blanks) belongs to it.
  SkipBlanks();
  if (file_.Peek() == ',') file_.Get();
  return true;
}

int FieldReader::ReadNumber(float& value) {
  value = 0;
  if (!ReadToken()) return EndCode(file_);
  if (tokenTooLong_) return file_error::TypeMismatch;
  return ParseFloatField(token_, tokenLength_, value);
}

int FieldReader::SkipNumbers(long count) {
  for (long i = 0; i < count; ++i)
    if (!ReadToken()) return EndCode(file_);
  return 0;
}

}  // namespace tolvar
