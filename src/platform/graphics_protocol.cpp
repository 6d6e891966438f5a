/*
 * Works on text alone and keeps no state between calls. The bytes of GraphicsQuery go to the
 * terminal, and what comes back goes to ReadGraphicsAnswers, whose flags ChooseGraphicsProtocol
 * ranks. A protocol from GraphicsOverride makes those flags irrelevant.
 */
#include "platform/graphics_protocol.h"

#include <array>
#include <cctype>
#include <string>

namespace tolvar {
namespace {

struct ProtocolName {
  std::string_view name;
  GraphicsProtocol protocol;
};

constexpr std::array<ProtocolName, 3> ProtocolNames = {{
    {"sixel", GraphicsProtocol::Sixel},
    {"kitty", GraphicsProtocol::Kitty},
    {"symbols", GraphicsProtocol::Symbols},
}};

// The id 31 must match the one GraphicsQuery sends.
constexpr std::string_view KittyReply = "\x1b_Gi=31;OK";
constexpr std::string_view DeviceAttributesStart = "\x1b[?";
constexpr std::string_view SixelAttribute = "4";

std::string Lower(std::string_view text) {
  std::string lower;
  // tolower is undefined for negative char values, hence the cast.
  for (char c : text) lower += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return lower;
}

// True when the ";"-separated list holds the attribute.
bool ListsAttribute(std::string_view list, std::string_view attribute) {
  // Whole items are compared, so "62;4;22" holds "4" but "62;14" does not.
  while (!list.empty()) {
    const std::size_t semicolon = list.find(';');
    if (list.substr(0, semicolon) == attribute) return true;
    // Without this break the last item would loop forever: npos + 1 wraps to 0 and removes
    // nothing.
    if (semicolon == std::string_view::npos) break;
    list.remove_prefix(semicolon + 1);
  }
  return false;
}

}  // namespace

std::optional<GraphicsProtocol> GraphicsOverride(const char* value) {
  if (value == nullptr) return std::nullopt;
  const std::string name = Lower(value);
  for (const ProtocolName& entry : ProtocolNames)
    if (name == entry.name) return entry.protocol;
  return std::nullopt;
}

std::string_view GraphicsQuery() { return "\x1b_Gi=31,s=1,v=1,a=q,t=d,f=24;AAAA\x1b\\\x1b[c"; }

GraphicsAnswers ReadGraphicsAnswers(std::string_view replies) {
  GraphicsAnswers answers;
  answers.kitty = replies.find(KittyReply) != std::string_view::npos;
  for (std::size_t at = replies.find(DeviceAttributesStart); at != std::string_view::npos;
       at = replies.find(DeviceAttributesStart, at + 1)) {
    const std::size_t first = at + DeviceAttributesStart.size();
    const std::size_t end = replies.find_first_not_of("0123456789;", first);
    // Digits and semicolons must run straight to a "c": "?62;4c" counts, while "?1;2h" or a reply
    // cut short is passed over.
    if (end == std::string_view::npos || replies[end] != 'c') continue;
    answers.complete = true;
    // With several answers, the last one decides.
    answers.sixel = ListsAttribute(replies.substr(first, end - first), SixelAttribute);
  }
  return answers;
}

GraphicsProtocol ChooseGraphicsProtocol(std::optional<GraphicsProtocol> forced, const GraphicsAnswers& answers) {
  if (forced) return *forced;
  if (answers.kitty) return GraphicsProtocol::Kitty;
  if (answers.sixel) return GraphicsProtocol::Sixel;
  return GraphicsProtocol::Symbols;
}

}  // namespace tolvar
