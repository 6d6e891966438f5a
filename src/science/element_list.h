// The sample's element list: the symbols the data base search filters standard phases with.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

inline constexpr std::size_t MaxElementSymbols = 20;

// Reads the element symbols of `text` (blank-separated, one or two letters) into
// `list`, duplicates included, at most 20 of them, and replaces `text` by the
// rebuilt text: each symbol once, one blank between symbols.
void ParseElements(std::vector<std::string>& list, std::string& text);

// Whether any symbol of the list occurs anywhere inside `elements`: a plain text containment,
// so the symbol C is found in "CA O".
bool ElementListMatches(const std::vector<std::string>& list, std::string_view elements);

}  // namespace tolvar
