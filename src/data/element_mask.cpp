#include "data/element_mask.h"

#include <array>

namespace tolvar {

namespace {

constexpr std::array<std::string_view, MaskSymbolCount> Symbols = {
    "H",  "HE", "LI", "BE", "B",  "C",  "N",  "O",  "F",  "NE", "NA", "MG", "AL", "SI", "P",  "S",  "CL", "AR",
    "K",  "CA", "SC", "TI", "V",  "CR", "MN", "FE", "CO", "NI", "CU", "ZN", "GA", "GE", "AS", "SE", "BR", "KR",
    "RB", "SR", "Y",  "ZR", "NB", "MO", "TC", "RU", "RH", "PD", "AG", "CD", "IN", "SN", "SB", "TE", "I",  "XE",
    "CS", "BA", "LA", "CE", "PR", "ND", "PM", "SM", "EU", "GD", "TB", "DY", "HO", "ER", "TM", "YB", "LU", "HF",
    "TA", "W",  "RE", "OS", "IR", "PT", "AU", "HG", "TL", "PB", "BI", "PO", "AT", "RN", "FR", "RA", "AC", "TH",
    "PA", "U",  "NP", "PU", "AM", "CM", "BK", "CF", "ES", "FM", "MD", "NO", "LR", "RF", "DB", "SG", "BH", "HS",
    "MT", "DS", "RG", "CN", "NH", "FL", "MC", "LV", "TS", "OG"};

// Symbol numbers by letters: [first][second], second 26 for a one-letter symbol; -1 for none.
struct SymbolTable {
  std::array<std::array<short, 27>, 26> index;
  SymbolTable() {
    for (auto& row : index) row.fill(-1);
    for (std::size_t k = 0; k < Symbols.size(); ++k) {
      std::string_view s = Symbols[k];
      index[static_cast<std::size_t>(s[0] - 'A')][s.size() == 1 ? 26 : static_cast<std::size_t>(s[1] - 'A')] =
          static_cast<short>(k);
    }
  }
  int Find(std::string_view s) const {
    if (s.empty() || s.size() > 2 || s[0] < 'A' || s[0] > 'Z') return -1;
    if (s.size() == 1) return index[static_cast<std::size_t>(s[0] - 'A')][26];
    if (s[1] < 'A' || s[1] > 'Z') return -1;
    return index[static_cast<std::size_t>(s[0] - 'A')][static_cast<std::size_t>(s[1] - 'A')];
  }
};

const SymbolTable& Table() {
  static const SymbolTable table;
  return table;
}

void Set(ElementMask& mask, int k) { mask.bits[k / 64] |= std::uint64_t{1} << (k % 64); }

}  // namespace

std::string_view MaskSymbol(std::size_t k) { return Symbols[k]; }

ElementMask ElementMaskOfText(std::string_view elements) {
  const SymbolTable& table = Table();
  ElementMask mask;
  // Every one- and two-letter piece of the text, wherever it stands: the rule is containment.
  for (std::size_t i = 0; i < elements.size(); ++i) {
    if (int k = table.Find(elements.substr(i, 1)); k >= 0) Set(mask, k);
    if (i + 1 < elements.size())
      if (int k = table.Find(elements.substr(i, 2)); k >= 0) Set(mask, k);
  }
  return mask;
}

bool ElementMaskOfList(const std::vector<std::string>& list, ElementMask& mask) {
  mask = {};
  for (const std::string& symbol : list) {
    const int k = Table().Find(symbol);
    if (k < 0) return false;
    Set(mask, k);
  }
  return true;
}

}  // namespace tolvar
