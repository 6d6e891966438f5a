// How a terminal can show the graphics surface: which protocol its answers allow, or the user forces.
#pragma once

#include <optional>
#include <string_view>

namespace tolvar {

// Kitty and sixel show the surface as pixels; symbols draws it with Unicode symbol art.
enum class GraphicsProtocol { Symbols, Sixel, Kitty };

// The protocol TOLVAR_GRAPHICS names ("sixel", "kitty" or "symbols", any letter case); nothing
// for an unset variable or any other value, which leaves the choice to the terminal's answers.
std::optional<GraphicsProtocol> GraphicsOverride(const char* value);

// The bytes written once to ask the terminal: a kitty graphics query, then the primary device
// attributes request, which every terminal answers, so its answer ends the waiting.
std::string_view GraphicsQuery();

struct GraphicsAnswers {
  bool kitty = false;     // the kitty graphics query was answered OK
  bool sixel = false;     // the device attributes list 4 (sixel graphics)
  bool complete = false;  // the device attributes answer has come
};

// Reads what the terminal sent back after GraphicsQuery (other bytes, such as typed keys, may
// stand around the answers).
GraphicsAnswers ReadGraphicsAnswers(std::string_view replies);

// The forced protocol when there is one; otherwise kitty, then sixel, then symbols.
GraphicsProtocol ChooseGraphicsProtocol(std::optional<GraphicsProtocol> forced, const GraphicsAnswers& answers);

}  // namespace tolvar
