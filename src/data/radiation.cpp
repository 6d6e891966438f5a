/*
 * Turns wavelengths and anode symbols into Radiation values with a readable name, and settles
 * which one a scan uses. Named anodes come from one table, searched by symbol or by closeness to
 * K-alpha1. ParseRadiation tries an anode first and a plain number second; ChooseRadiation prefers
 * the file's radiation, then the given one, then copper.
 */
#include "data/radiation.h"

#include <array>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace tolvar {

namespace {

// K-alpha1 and K-alpha2 peak wavelengths: Hoelzer et al. (1997) for Cr to Cu, Deslattes et al.
// (2003) for Mo and Ag.
constexpr std::array<Anode, 6> AnodeTable = {{
    {"Cr", 2.2897260, 2.2936510},
    {"Fe", 1.9360410, 1.9399730},
    {"Co", 1.7889960, 1.7928350},
    {"Cu", 1.5405929, 1.5444274},
    {"Mo", 0.7093171, 0.7136043},
    {"Ag", 0.5594218, 0.5638131},
}};

constexpr double DoubletRatio = 0.5;
constexpr double LongestWavelength = 100;

// The casts matter because std::tolower is undefined for negative char values other than EOF.
bool SameLetters(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i]))) return false;
  return true;
}

std::string AngstromText(double value) {
  char text[32];
  // Seven significant digits are kept, so 1.5405929 becomes "1.540593 A".
  std::snprintf(text, sizeof text, "%.7g A", value);
  return text;
}

}  // namespace

std::span<const Anode> Anodes() { return AnodeTable; }

const Anode* FindAnode(std::string_view symbol) {
  for (const Anode& anode : AnodeTable)
    if (SameLetters(symbol, anode.symbol)) return &anode;
  return nullptr;
}

const Anode* AnodeOf(double alpha1) {
  // The table's K-alpha1 values lie much further apart than the tolerance, so at most one fits.
  // 1.5406 finds Cu, while 1.5418 is about 0.0012 away and finds nothing.
  for (const Anode& anode : AnodeTable)
    if (std::fabs(anode.alpha1 - alpha1) <= 0.001) return &anode;
  return nullptr;
}

Radiation FileRadiation(double alpha1, double alpha2, double ratio) {
  const Anode* anode = AnodeOf(alpha1);
  const std::string symbol = anode ? std::string(anode->symbol) + " " : std::string();
  Radiation radiation;
  // The file's own numbers are kept; the anode lends only its name. A second wavelength that is
  // not longer, or has no positive ratio, is dropped.
  if (alpha2 > alpha1 && ratio > 0) radiation = {alpha1, alpha2, ratio, symbol + "K-alpha1/K-alpha2"};
  else radiation = anode ? Radiation{alpha1, 0, 0, symbol + "K-alpha1"} : SingleWavelength(alpha1);
  radiation.name += " (from the file)";
  return radiation;
}

Radiation AnodeRadiation(const Anode& anode, bool alpha1Only) {
  if (alpha1Only) return {anode.alpha1, 0, 0, std::string(anode.symbol) + " K-alpha1"};
  return {anode.alpha1, anode.alpha2, DoubletRatio, std::string(anode.symbol) + " K-alpha1/K-alpha2"};
}

Radiation SingleWavelength(double angstrom) { return {angstrom, 0, 0, AngstromText(angstrom)}; }

std::string ParseRadiation(std::string_view text, Radiation& radiation) {
  // "CuKa1" splits into "Cu" and "Ka1". A known symbol with an unknown ending, such as "CuKb",
  // falls through to the number parse and gets its message.
  const std::string_view symbol = text.substr(0, 2);
  if (const Anode* anode = FindAnode(symbol)) {
    const std::string_view line = text.substr(symbol.size());
    if (line.empty() || SameLetters(line, "Ka") || SameLetters(line, "Kalpha")) {
      radiation = AnodeRadiation(*anode);
      return {};
    }
    if (SameLetters(line, "Ka1") || SameLetters(line, "Kalpha1")) {
      radiation = AnodeRadiation(*anode, true);
      return {};
    }
  }
  double value = 0;
  const char* end = text.data() + text.size();
  const auto result = std::from_chars(text.data(), end, value);
  // The whole text must be used up, so "1.54x" is refused; "inf" parses as a number and is caught
  // by isfinite.
  if (text.empty() || result.ec != std::errc() || result.ptr != end || !std::isfinite(value))
    return "\"" + std::string(text) + "\" is neither a wavelength in angstrom nor an anode (Cr, Fe, Co, Cu, Mo, Ag)";
  if (!(value > 0) || value > LongestWavelength)
    return "a wavelength of " + std::string(text) + " angstrom is not an X-ray wavelength (above 0, at most 100)";
  radiation = SingleWavelength(value);
  return {};
}

Radiation ChooseRadiation(const Radiation& fromFile, const Radiation& given, std::string& note) {
  note.clear();
  if (fromFile.Known()) {
    // The comparison is exact: a given 1.5406 against a file's 1.5405929 already produces the
    // note.
    if (given.Known() && given.alpha1 != fromFile.alpha1)
      note = "the file states " + fromFile.name + ", which is used instead of " + given.name;
    return fromFile;
  }
  if (given.Known()) return given;
  // The lookup cannot give null here, since the table holds "Cu"; removing that entry would break
  // this dereference.
  Radiation copper = AnodeRadiation(*FindAnode("Cu"));
  note = "the file states no wavelength: " + copper.name + " assumed";
  return copper;
}

}  // namespace tolvar
