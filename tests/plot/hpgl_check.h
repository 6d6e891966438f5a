// Reading back the program's HPGL plot files in tests: instructions split and checked.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar::testing {

struct HpglInstruction {
  std::string mnemonic;
  std::string parameters;  // for LB the label text
};

// Splits a plot file into its instructions. Every instruction must end: LB at ETX, the others at
// ";"; CR and LF may stand between instructions. `error` says what is wrong, empty when nothing.
inline std::vector<HpglInstruction> SplitHpgl(std::string_view text, std::string& error) {
  std::vector<HpglInstruction> out;
  std::size_t i = 0;
  while (i < text.size()) {
    if (text[i] == '\r' || text[i] == '\n') {
      ++i;
      continue;
    }
    if (i + 2 > text.size()) {
      error = "cut instruction at " + std::to_string(i);
      return out;
    }
    HpglInstruction ins{std::string(text.substr(i, 2)), {}};
    i += 2;
    const char end = ins.mnemonic == "LB" ? '\x03' : ';';
    const std::size_t stop = text.find(end, i);
    if (stop == std::string_view::npos) {
      error = ins.mnemonic + " not terminated";
      return out;
    }
    ins.parameters = std::string(text.substr(i, stop - i));
    if (end == ';' && ins.parameters.find_first_of("\r\n\x03") != std::string::npos) {
      error = ins.mnemonic + " runs into the next line";
      return out;
    }
    out.push_back(std::move(ins));
    i = stop + 1;
  }
  return out;
}

// The numbers of a parameter list "12,34".
inline std::vector<long> HpglNumbers(const std::string& parameters) {
  std::vector<long> numbers;
  std::size_t i = 0;
  while (i < parameters.size()) {
    std::size_t used = 0;
    numbers.push_back(std::stol(parameters.substr(i), &used));
    i += used + 1;
  }
  return numbers;
}

}  // namespace tolvar::testing
