#include "standards/chemical_formula.h"

#include <algorithm>
#include <array>
#include <cctype>

namespace tolvar {

namespace {

constexpr std::array<std::string_view, 103> ElementSymbols = {
    "H",  "He", "Li", "Be", "B",  "C",  "N",  "O",  "F",  "Ne", "Na", "Mg", "Al", "Si", "P",  "S",  "Cl", "Ar",
    "K",  "Ca", "Sc", "Ti", "V",  "Cr", "Mn", "Fe", "Co", "Ni", "Cu", "Zn", "Ga", "Ge", "As", "Se", "Br", "Kr",
    "Rb", "Sr", "Y",  "Zr", "Nb", "Mo", "Tc", "Ru", "Rh", "Pd", "Ag", "Cd", "In", "Sn", "Sb", "Te", "I",  "Xe",
    "Cs", "Ba", "La", "Ce", "Pr", "Nd", "Pm", "Sm", "Eu", "Gd", "Tb", "Dy", "Ho", "Er", "Tm", "Yb", "Lu", "Hf",
    "Ta", "W",  "Re", "Os", "Ir", "Pt", "Au", "Hg", "Tl", "Pb", "Bi", "Po", "At", "Rn", "Fr", "Ra", "Ac", "Th",
    "Pa", "U",  "Np", "Pu", "Am", "Cm", "Bk", "Cf", "Es", "Fm", "Md", "No", "Lr"};

constexpr int MaxDepth = 4;
// Longer words are no formulas; the reading recurses once per symbol.
constexpr std::size_t MaxLength = 64;

char Upper(char c) { return static_cast<char>(std::toupper(static_cast<unsigned char>(c))); }
char Lower(char c) { return static_cast<char>(std::tolower(static_cast<unsigned char>(c))); }
bool IsUpper(char c) { return c >= 'A' && c <= 'Z'; }
bool IsLower(char c) { return c >= 'a' && c <= 'z'; }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The count that starts at `p`: digits with at most one point, beginning with a digit.
std::size_t CountLength(std::string_view word, std::size_t p) {
  if (p >= word.size() || !IsDigit(word[p])) return 0;
  std::size_t end = p;
  bool point = false;
  while (end < word.size() && (IsDigit(word[end]) || (word[end] == '.' && !point))) {
    point = point || word[end] == '.';
    ++end;
  }
  // A point must be followed by a digit to belong to the count.
  if (word[end - 1] == '.') --end;
  return end - p;
}

// A depth-first reading that remembers the positions from which no reading of the rest exists, so
// that a long ambiguous word costs time in proportion to its length.
class FormulaParser {
 public:
  FormulaParser(std::string_view word, bool anyCase)
      : word_(word), anyCase_(anyCase), failed_((word.size() + 1) * (MaxDepth + 1), false) {}

  std::optional<Formula> Parse() {
    if (word_.empty() || word_.size() > MaxLength || !Rest(0, 0, false)) return std::nullopt;
    Formula formula;
    formula.items.assign(path_.rbegin(), path_.rend());
    bool anyElement = std::any_of(formula.items.begin(), formula.items.end(),
                                  [](const FormulaItem& item) { return item.symbol != "(" && item.symbol != ")"; });
    if (!anyElement) return std::nullopt;
    return formula;
  }

 private:
  // Symbols that may stand at `p`, longest first, in periodic-table spelling.
  std::vector<std::string> SymbolsAt(std::size_t p) const {
    std::vector<std::string> symbols;
    for (std::size_t length : {2u, 1u}) {
      if (p + length > word_.size()) continue;
      std::string_view text = word_.substr(p, length);
      bool shaped = anyCase_ ? std::all_of(text.begin(), text.end(), [](char c) { return IsUpper(c) || IsLower(c); })
                             : IsUpper(text[0]) && (length == 1 || IsLower(text[1]));
      if (!shaped) continue;
      std::string symbol(1, Upper(text[0]));
      if (length == 2) symbol += Lower(text[1]);
      if (IsElementSymbol(symbol)) symbols.push_back(symbol);
    }
    return symbols;
  }

  // Whether word_[p..] reads as the rest of a formula at parenthesis depth `depth`; the items of
  // the reading found are pushed onto path_ in reverse order on the way back. `emptyGroup` says
  // that a group has just been opened and holds nothing yet.
  bool Rest(std::size_t p, int depth, bool emptyGroup) {
    if (p == word_.size()) return depth == 0;
    std::size_t memo = p * (MaxDepth + 1) + static_cast<std::size_t>(depth);
    if (!emptyGroup && failed_[memo]) return false;
    bool found = Step(p, depth, emptyGroup);
    if (!found && !emptyGroup) failed_[memo] = true;
    return found;
  }

  bool Step(std::size_t p, int depth, bool emptyGroup) {
    char c = word_[p];
    if (c == '(' && depth < MaxDepth) {
      if (!Rest(p + 1, depth + 1, true)) return false;
      path_.push_back({"(", ""});
      return true;
    }
    if (c == ')' && depth > 0 && !emptyGroup) {
      std::size_t count = CountLength(word_, p + 1);
      if (!Rest(p + 1 + count, depth - 1, false)) return false;
      path_.push_back({")", std::string(word_.substr(p + 1, count))});
      return true;
    }
    for (const std::string& symbol : SymbolsAt(p)) {
      std::size_t count = CountLength(word_, p + symbol.size());
      if (!Rest(p + symbol.size() + count, depth, false)) continue;
      path_.push_back({symbol, std::string(word_.substr(p + symbol.size(), count))});
      return true;
    }
    return false;
  }

  std::string_view word_;
  bool anyCase_;
  std::vector<bool> failed_;
  std::vector<FormulaItem> path_;
};

}  // namespace

bool IsElementSymbol(std::string_view symbol) {
  return std::find(ElementSymbols.begin(), ElementSymbols.end(), symbol) != ElementSymbols.end();
}

std::optional<Formula> ParseFormula(std::string_view word, bool anyCase) { return FormulaParser(word, anyCase).Parse(); }

std::vector<std::string> FormulaElements(const Formula& formula) {
  std::vector<std::string> elements;
  for (const FormulaItem& item : formula.items) {
    if (item.symbol == "(" || item.symbol == ")") continue;
    if (std::find(elements.begin(), elements.end(), item.symbol) == elements.end()) elements.push_back(item.symbol);
  }
  return elements;
}

std::string FormulaText(const Formula& formula) {
  std::string text;
  for (const FormulaItem& item : formula.items) {
    if (item.symbol == ")") {
      text += ")" + item.count;
      continue;
    }
    if (!text.empty() && text.back() != '(') text += ' ';
    for (char c : item.symbol) text += Upper(c);
    text += item.count;
  }
  return text;
}

}  // namespace tolvar
