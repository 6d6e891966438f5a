// Reads the fields of the program's text files (samples, data bases, parameter files): texts up
// to a comma or the line end, numbers ending at a comma, a blank or the line end.
#pragma once

#include <string>
#include <string_view>

#include "platform/files.h"

namespace tolvar {

class FieldReader {
 public:
  // Longest text field kept; the rest of a longer one is read and dropped.
  static constexpr std::size_t MaxTextLength = 4096;

  explicit FieldReader(InputFile& file) : file_(file) {}

  // A text field: blanks before it skipped; up to the first comma or the line end (either is
  // consumed), or a whole double-quoted text that may hold commas; blanks after it dropped. An empty
  // line is an empty text. Returns 0, or PastEnd when the file has ended.
  int ReadText(std::string& text);
  // A number: blanks and line ends before it skipped; it ends at a comma, a blank or a line end,
  // and a comma after its blanks belongs to it. An empty field ("1,,2") reads as 0. Returns 0,
  // TypeMismatch for a text that is not a number, Overflow for one beyond the float range, or
  // PastEnd when the file has ended.
  int ReadNumber(float& value);
  // Reads `count` numbers without converting them (a skipped phase's lines); stops at the end.
  int SkipNumbers(long count);
  // The rest of the current line is dropped, line end included.
  void SkipLine();
  // Drops the rest of the current line, as SkipLine, when it surely holds at least `count` more
  // numbers, judged from the bytes already read ahead. Otherwise false, having read no more than
  // the blanks and line ends before the next number.
  bool SkipLineHoldingNumbers(long count);
  // Nothing but blanks and line ends is left.
  bool AtEnd();

 private:
  template <typename Keep, typename Take>
  void ScanWhile(Keep keep, Take take);
  void SkipBlanks();
  void SkipLineEnd();
  // Reads one number's characters into token_ (at most a few dozen kept); false at the end of file.
  bool ReadToken();

  InputFile& file_;
  char token_[64];
  std::size_t tokenLength_ = 0;
  bool tokenTooLong_ = false;
};

// Converts a whole field text to a float: 0, TypeMismatch or Overflow.
int ParseFloatField(const char* text, std::size_t length, float& value);

}  // namespace tolvar
