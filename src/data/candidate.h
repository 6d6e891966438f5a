// One row of the candidate table (the S-M table) and where its line data lie in "ZDATA.BIN".
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace tolvar {

inline constexpr std::size_t CandidateIdWidth = 8;
inline constexpr std::size_t CandidateElementsWidth = 20;
inline constexpr std::size_t CandidateTitleWidth = 20;

struct Candidate {
  float sn = 0;        // running number given when the table was last numbered
  float ag = 0;        // AG FOM; -3000 for an element mismatch, -1000 when nothing matched
  float rPct = 0;      // R%
  float mis = 0;       // missing lines
  float mat = 0;       // matched lines
  float k = 0;         // scale factor K; ISF% = 100 / k
  float s3hp = 0;      // three-highest-peaks sum
  float mdDel = 0;     // Md-DEL
  float rir = 0;
  double zdataPos = 0;  // 1-based byte position of the candidate's record in "ZDATA.BIN"
  std::string phaseId;   // exactly 8 characters
  std::string elements;  // exactly 20 characters
  std::string title;     // exactly 20 characters
};

// The text cut, or padded with blanks, to exactly `width` characters.
inline std::string FixedWidth(std::string_view text, std::size_t width) {
  std::string out(text.substr(0, width));
  out.resize(width, ' ');
  return out;
}

}  // namespace tolvar
