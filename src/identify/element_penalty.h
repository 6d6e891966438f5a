// The AG FOM penalty of a phase that shares no element with the sample.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

struct SessionState;

inline constexpr float ElementPenalty = 3000;

// The element symbols of a phase's element text as it is laid out: a one-letter symbol is
// followed by a blank, a two-letter one by a separator. The text is trimmed first.
std::vector<std::string> PhaseElementSymbols(std::string_view text);

// When slot 2 has an element text: rebuilds the sample's element list from it (rewriting the
// text) and lowers the AG of the last match by ElementPenalty unless one symbol of slot 1's
// elements equals an entry of the list.
void ApplyElementPenalty(SessionState& st);

}  // namespace tolvar
