// A phase's element text as a set of bits over the symbols of the periodic table, so that the
// search's element filter can be decided without looking at the text.
//
// The filter's rule is a plain containment: a symbol of the sample's list passes a phase when it
// occurs anywhere in the phase's element text (C is found in "CA O"). The mask keeps exactly
// that: bit s is set when symbol s occurs in the text, for each of the 118 symbols, upper case.
// A list whose symbols are all among them passes a phase exactly when the masks share a bit; any
// other list (a lower-case or unknown symbol) cannot be decided by masks and takes the text rule.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace tolvar {

struct ElementMask {
  std::uint64_t bits[2] = {0, 0};
  bool Shares(const ElementMask& other) const {
    return ((bits[0] & other.bits[0]) | (bits[1] & other.bits[1])) != 0;
  }
  bool operator==(const ElementMask&) const = default;
};

// The symbols of the mask, upper case, in atomic-number order (bit k is symbol k).
inline constexpr std::size_t MaskSymbolCount = 118;
std::string_view MaskSymbol(std::size_t k);

// The bits of every symbol that occurs in the text.
ElementMask ElementMaskOfText(std::string_view elements);

// The bits of the list's symbols; false when a symbol is not one of the mask's.
bool ElementMaskOfList(const std::vector<std::string>& list, ElementMask& mask);

}  // namespace tolvar
