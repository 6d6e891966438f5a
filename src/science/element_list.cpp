#include "science/element_list.h"

#include "data/trim_blanks.h"

namespace tolvar {

void ParseElements(std::vector<std::string>& list, std::string& text) {
  list.clear();
  std::string rebuilt;
  // Beyond the end a character is empty, which is not a blank: a letter that ends the text reads
  // as a two-letter symbol whose second letter is empty.
  auto at = [&](std::size_t i) { return i < text.size() ? std::string_view(text).substr(i, 1) : std::string_view(); };
  std::size_t p = 0;
  while (p < text.size()) {
    std::string_view c1 = at(p);
    std::string_view c2 = at(p + 1);
    if (c1 == " ") {
      p += c2 == " " ? 2 : 1;
      continue;
    }
    bool oneLetter = c2 == " ";
    std::string symbol(c1);
    if (!oneLetter) symbol += c2;
    // A one-letter symbol is looked for with the blank after it, so C is not taken for CA.
    std::string probe = symbol + (oneLetter ? " " : "");
    if (list.size() < MaxElementSymbols) list.push_back(symbol);
    if (rebuilt.find(probe) == std::string::npos) rebuilt += " " + symbol;
    p += oneLetter ? 2 : 3;
  }
  text = std::string(TrimBlanks(rebuilt));
}

bool ElementListMatches(const std::vector<std::string>& list, std::string_view elements) {
  for (const std::string& symbol : list)
    if (elements.find(symbol) != std::string_view::npos) return true;
  return false;
}

}  // namespace tolvar
