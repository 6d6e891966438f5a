#include "data/field_reader.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <iterator>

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

// Short plain decimals ("3.401", ".9872", "100"), the form the program itself writes, without
// from_chars: a mantissa below 2^24 and a power of ten up to 10^10 are both exact floats, so one
// float division rounds the exact quotient once, to the same float from_chars gives. False (value
// untouched) for anything else, which takes the general path.
bool QuickDecimal(const char* first, const char* last, float& value) {
  static constexpr float PowersOfTen[] = {1e0f, 1e1f, 1e2f, 1e3f, 1e4f, 1e5f, 1e6f, 1e7f, 1e8f, 1e9f, 1e10f};
  constexpr std::uint32_t ExactLimit = 1u << 24;
  std::uint32_t mantissa = 0;
  int fractionDigits = -1;  // -1 until the point
  bool digit = false;
  for (const char* p = first; p < last; ++p) {
    char c = *p;
    if (c >= '0' && c <= '9') {
      mantissa = mantissa * 10 + static_cast<std::uint32_t>(c - '0');
      if (mantissa > ExactLimit) return false;
      digit = true;
      if (fractionDigits >= 0 && ++fractionDigits > 10) return false;
    } else if (c == '.' && fractionDigits < 0) {
      fractionDigits = 0;
    } else {
      return false;
    }
  }
  if (!digit) return false;
  value = static_cast<float>(mantissa) / PowersOfTen[fractionDigits < 0 ? 0 : fractionDigits];
  return true;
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
  float quick = 0;
  if (QuickDecimal(first, last, quick)) {
    value = negative ? -quick : quick;
    return 0;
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

// The longest run of bytes of the read-ahead buffer for which `keep` holds, handed to `take`
// piece by piece (the run may cross a refill); the byte after it is left unread.
template <typename Keep, typename Take>
void FieldReader::ScanWhile(Keep keep, Take take) {
  for (;;) {
    std::string_view bytes = file_.Buffered();
    if (bytes.empty()) return;
    std::size_t i = 0;
    while (i < bytes.size() && keep(static_cast<unsigned char>(bytes[i]))) ++i;
    take(bytes.substr(0, i));
    file_.Skip(i);
    if (i < bytes.size()) return;
  }
}

void FieldReader::SkipBlanks() {
  ScanWhile([](int c) { return IsBlank(c); }, [](std::string_view) {});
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

bool FieldReader::SkipLineHoldingNumbers(long count) {
  // Every comma ends exactly one number field, so a line with n commas holds n numbers ...
  // (the blanks and line ends before the first number are passed over as reading would).
  ScanWhile([](int c) { return IsBlank(c) || IsLineEnd(c); }, [](std::string_view) {});
  std::string_view bytes = file_.Buffered();
  if (bytes.empty()) return false;  // the end of the file: no number is left to skip
  const char* first = bytes.data();
  const char* lineEnd = static_cast<const char*>(std::memchr(first, '\n', bytes.size()));
  if (!lineEnd) return false;
  if (const void* cr = std::memchr(first, '\r', static_cast<std::size_t>(lineEnd - first))) {
    lineEnd = static_cast<const char*>(cr);
  }
  long numbers = static_cast<long>(std::count(first, lineEnd, ','));
  // ... and something after the last comma is one more, ended by the line end.
  std::reverse_iterator<const char*> end(lineEnd), begin(first);
  auto tail = std::find_if(end, begin, [](char c) { return !IsBlank(c); });
  if (tail != begin && *tail != ',') ++numbers;
  if (numbers < count) return false;
  file_.Skip(static_cast<std::size_t>(lineEnd - first));
  SkipLineEnd();
  return true;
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
    ScanWhile([](int c) { return c != ',' && !IsLineEnd(c); },
              [&](std::string_view piece) {
                text.append(piece.substr(0, MaxTextLength - std::min(MaxTextLength, text.size())));
              });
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
  ScanWhile([](int c) { return IsBlank(c) || IsLineEnd(c); }, [](std::string_view) {});
  if (file_.AtEnd()) return false;
  tokenLength_ = 0;
  tokenTooLong_ = false;
  ScanWhile([](int c) { return !EndsNumber(c); },
            [&](std::string_view piece) {
              std::size_t room = sizeof token_ - tokenLength_;
              if (piece.size() > room) tokenTooLong_ = true;
              piece = piece.substr(0, room);
              std::copy(piece.begin(), piece.end(), token_ + tokenLength_);
              tokenLength_ += piece.size();
            });
  // A comma after the number (and its blanks) belongs to it.
  SkipBlanks();
  if (file_.Peek() == ',') file_.Get();
  return true;
}

int FieldReader::ReadNumber(float& value) {
  value = 0;
  // A number wholly inside the read-ahead bytes is converted where it stands.
  ScanWhile([](int c) { return IsBlank(c) || IsLineEnd(c); }, [](std::string_view) {});
  std::string_view bytes = file_.Buffered();
  std::size_t length = 0;
  while (length < bytes.size() && !EndsNumber(static_cast<unsigned char>(bytes[length]))) ++length;
  if (length < bytes.size()) {
    int code = length > sizeof token_ ? file_error::TypeMismatch : ParseFloatField(bytes.data(), length, value);
    file_.Skip(length);
    SkipBlanks();
    if (file_.Peek() == ',') file_.Get();
    return code;
  }
  if (!ReadToken()) return EndCode(file_);
  if (tokenTooLong_) return file_error::TypeMismatch;
  return ParseFloatField(token_, tokenLength_, value);
}

int FieldReader::SkipNumbers(long count) {
  // The same fields ReadToken would take, found by scanning the read-ahead bytes directly: a
  // skipped phase is most of a search, and taking its bytes one Get at a time dominated it.
  enum class At { Gap, Token, AfterToken };
  At at = At::Gap;
  long done = 0;
  while (done < count) {
    std::string_view bytes = file_.Buffered();
    if (bytes.empty()) {
      // The end of the file ends a token; a gap there means no number is left.
      if (at == At::Gap) return EndCode(file_);
      at = At::Gap;
      ++done;
      continue;
    }
    std::size_t i = 0;
    for (; i < bytes.size() && done < count; ++i) {
      char c = bytes[i];
      if (at == At::Gap) {
        if (!IsBlank(c) && !IsLineEnd(c)) at = c == ',' ? (++done, At::Gap) : At::Token;
      } else if (at == At::Token) {
        if (c == ',') {
          ++done;
          at = At::Gap;
        } else if (IsBlank(c)) {
          at = At::AfterToken;
        } else if (IsLineEnd(c)) {
          // Left unread, as ReadToken leaves it: a record's last line end ends its line.
          ++done;
          at = At::Gap;
          break;
        }
      } else if (c == ',') {
        ++done;
        at = At::Gap;
      } else if (!IsBlank(c)) {
        // Not this token's comma: it starts the next field, so it is left unread.
        ++done;
        at = At::Gap;
        break;
      }
    }
    file_.Skip(i);
  }
  return 0;
}

}  // namespace tolvar
