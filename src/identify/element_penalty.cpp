#include "identify/element_penalty.h"

#include "data/slot_table.h"
#include "data/trim_blanks.h"
#include "data/session_state.h"
#include "science/element_list.h"

namespace tolvar {

std::vector<std::string> PhaseElementSymbols(std::string_view text) {
  text = TrimBlanks(text);
  std::vector<std::string> symbols;
  // Only the end of the text stops the reading; two blanks inside it read as a blank symbol,
  // which matches nothing, and the reading goes on behind them.
  for (std::size_t i = 0; i < text.size();) {
    const char c1 = text[i];
    const char c2 = i + 1 < text.size() ? text[i + 1] : ' ';
    if (c2 == ' ') {
      symbols.emplace_back(1, c1);
      i += 2;
    } else {
      symbols.push_back(std::string{c1, c2});
      i += 3;
    }
  }
  return symbols;
}

void ApplyElementPenalty(SessionState& st) {
  std::string& sampleElements = st.slots[SampleSlot].elements;
  if (sampleElements.empty()) return;
  ParseElements(st.sampleElementList, sampleElements);
  for (const std::string& symbol : PhaseElementSymbols(st.slots[StandardSlot].elements))
    for (const std::string& entry : st.sampleElementList)
      if (symbol == entry) return;
  st.match.AG = st.match.AG - ElementPenalty;
}

}  // namespace tolvar
