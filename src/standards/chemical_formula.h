// Chemical formulas as they are written in the names of reference phases: "Al2O3", "Mg(OH)2",
// "mg2sio4".
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

// One element symbol with its count, or a parenthesis: "(" opens a group, ")" closes it and holds
// the group's count.
struct FormulaItem {
  std::string symbol;  // as in the periodic table ("Mg"), or "(" or ")"
  std::string count;   // digits with at most one point, or empty
};

struct Formula {
  std::vector<FormulaItem> items;
};

bool IsElementSymbol(std::string_view symbol);

// Reads the whole of `word` as a formula: element symbols, each with an optional count, and
// groups in parentheses (at most four deep) with an optional count. A symbol is an upper-case
// letter and an optional lower-case one; with `anyCase` letters of either case are taken
// ("mg2sio4"), two-letter symbols tried before one-letter ones, and the first reading of the
// whole word wins ("co" is Co, "cocl2" CoCl2). No formula when the word holds anything else, no
// element, an empty group or unbalanced parentheses, or is longer than 64 characters.
std::optional<Formula> ParseFormula(std::string_view word, bool anyCase = false);

// The distinct symbols of the formula in the order they first appear.
std::vector<std::string> FormulaElements(const Formula& formula);

// The formula in upper case with a blank between the symbols: "MG2 SI O4", "MG (O H)2".
std::string FormulaText(const Formula& formula);

}  // namespace tolvar
