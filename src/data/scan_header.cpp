/*
 * Finds a few values in XML and CIF text by searching for tags, without building a document tree.
 * The XML side walks the elements with a cursor that each search moves on; the CIF side finds a
 * whole tag and then collects the words after it. Wavelengths found either way become a Radiation
 * through FileRadiation, and a CIF without a usable wavelength falls back on its named anode and
 * line.
 */
#include "data/scan_header.h"

#include <cctype>

#include "data/scan_text.h"

namespace tolvar {

namespace {

// The text of the first element `<tag ...>text</tag>` at or after `at`, or empty; `at` is moved
// past it (to the end of the text when there is none).
std::string_view ElementText(std::string_view text, std::string_view tag, std::size_t& at) {
  const std::string open = "<" + std::string(tag);
  for (std::size_t start = text.find(open, at); start != std::string_view::npos; start = text.find(open, start + 1)) {
    const std::size_t after = start + open.size();
    // A longer tag with the same start must not match: "<name" is also found in "<names>", where
    // the next character is 's', so the search goes on.
    if (after >= text.size() || (text[after] != '>' && text[after] != ' ' && text[after] != '/')) continue;
    const std::size_t close = text.find('>', after);
    const std::size_t end = close == std::string_view::npos ? close : text.find('<', close + 1);
    if (end == std::string_view::npos) break;  // cut short: nothing more to find
    // The cursor stops at the '<' that ends the element's text, which is always short of
    // text.size(), so a caller can tell an element found empty from none found.
    at = end;
    if (text[close - 1] == '/') return {};  // <tag/>: empty
    return text.substr(close + 1, end - close - 1);
  }
  at = text.size();
  return {};
}

double ElementNumber(std::string_view text, std::string_view tag) {
  std::size_t at = 0;
  double value = 0;
  return ReadDouble(ElementText(text, tag, at), value) ? value : 0;
}

bool IsCifSpace(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; }

// The position just after the tag where it begins a line's item, or npos.
std::size_t FindCifTag(std::string_view text, std::string_view tag, std::size_t from = 0) {
  for (std::size_t at = text.find(tag, from); at != std::string_view::npos; at = text.find(tag, at + 1)) {
    const std::size_t end = at + tag.size();
    const bool startsItem = at == 0 || IsCifSpace(text[at - 1]);
    // Needed because _diffrn_radiation_wavelength is also the start of
    // _diffrn_radiation_wavelength_wt; the '_' that follows fails this test.
    const bool endsTag = end == text.size() || IsCifSpace(text[end]);
    if (startsItem && endsTag) return end;
  }
  return std::string_view::npos;
}

// The words after a position, up to `count` of them, stopping at a new tag, loop_ or data_.
std::vector<std::string_view> CifWordsAfter(std::string_view text, std::size_t at, std::size_t count) {
  std::vector<std::string_view> words;
  while (at < text.size() && words.size() < count) {
    while (at < text.size() && IsCifSpace(text[at])) ++at;
    std::size_t end = at;
    if (at < text.size() && (text[at] == '\'' || text[at] == '"')) {
      // A quoted word may hold blanks and keeps its quotes, so 'Cu K\a' comes back as one word.
      // Without a closing quote the collection ends.
      end = text.find(text[at], at + 1);
      if (end == std::string_view::npos) break;
      ++end;
    } else {
      while (end < text.size() && !IsCifSpace(text[end])) ++end;
    }
    const std::string_view word = text.substr(at, end - at);
    if (word.empty() || word.front() == '_' || word.front() == '#' || word.starts_with("loop_") ||
        word.starts_with("data_"))
      break;
    words.push_back(word);
    at = end;
  }
  return words;
}

// A number with its standard uncertainty in parentheses: "1.5405929(5)".
bool ReadCifNumber(std::string_view word, double& value) {
  if (std::size_t paren = word.find('('); paren != std::string_view::npos) word = word.substr(0, paren);
  return ReadDouble(word, value);
}

Radiation CifRadiationType(std::string_view text) {
  const std::size_t at = FindCifTag(text, "_diffrn_radiation_type");
  if (at == std::string_view::npos) return {};
  const std::vector<std::string_view> words = CifWordsAfter(text, at, 1);
  if (words.empty()) return {};
  std::string value(TrimField(words.front()));
  std::string compact;
  for (char c : value)
    if (c != ' ' && c != '\\' && c != '~' && c != '-') compact += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  const Anode* anode = value.size() >= 2 ? FindAnode(value.substr(0, 2)) : nullptr;
  if (!anode) return {};
  // Blanks, backslashes, tildes and hyphens are gone and the letters are lower case: "Cu K\a~1~"
  // became "cuka1", which leaves "ka1" here.
  const std::string line = compact.substr(2);
  if (line == "ka" || line == "kalpha" || line == "ka12") return AnodeRadiation(*anode);
  if (line == "ka1" || line == "kalpha1") return AnodeRadiation(*anode, true);
  return {};
}

}  // namespace

XrdmlHeader ReadXrdmlHeader(std::string_view text) {
  XrdmlHeader header;
  const std::size_t start = text.find("<usedWavelength");
  if (start != std::string_view::npos) {
    const std::size_t end = text.find("</usedWavelength>", start);
    // Keeps the number searches inside this element; without a closing tag the block runs to the
    // end of the text.
    const std::string_view block = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    const double alpha1 = ElementNumber(block, "kAlpha1"), alpha2 = ElementNumber(block, "kAlpha2");
    const double ratio = ElementNumber(block, "ratioKAlpha2KAlpha1");
    if (alpha1 > 0) header.radiation = FileRadiation(alpha1, alpha2, ratio);
  }
  for (std::size_t from = 0; from < text.size();) {
    double seconds = 0;
    const std::string_view time = ElementText(text, "commonCountingTime", from);
    // Only a search that found nothing leaves the cursor at the end. A time that was found but
    // cannot be read still adds a 0, so the entries stay in step with the elements.
    if (from >= text.size()) break;
    header.countingTimes.push_back(ReadDouble(time, seconds) ? seconds : 0);
  }
  std::size_t sample = text.find("<sample");
  if (sample != std::string_view::npos) {
    std::size_t name = sample;
    header.sampleName = std::string(TrimField(ElementText(text, "name", name)));
    if (header.sampleName.empty()) {
      // Starts again from the sample tag, since the search for the name has moved its own cursor,
      // to the end of the text if there was no name.
      std::size_t id = sample;
      header.sampleName = std::string(TrimField(ElementText(text, "id", id)));
    }
  }
  return header;
}

Radiation ReadCifRadiation(std::string_view text) {
  const std::size_t at = FindCifTag(text, "_diffrn_radiation_wavelength");
  if (at != std::string_view::npos) {
    const std::size_t weights = FindCifTag(text, "_diffrn_radiation_wavelength_wt", at);
    // In a loop the values follow the last tag row by row: 1.5406 1.0 1.5444 0.5 gives both
    // wavelengths and the ratio 0.5 / 1.0 = 0.5.
    const std::vector<std::string_view> words =
        weights == std::string_view::npos ? CifWordsAfter(text, at, 1) : CifWordsAfter(text, weights, 4);
    double alpha1 = 0, alpha2 = 0, w1 = 0, w2 = 0;
    if (words.size() == 4 && ReadCifNumber(words[0], alpha1) && ReadCifNumber(words[1], w1) &&
        ReadCifNumber(words[2], alpha2) && ReadCifNumber(words[3], w2) && alpha1 > 0 && alpha2 > alpha1 && w1 > 0 && w2 > 0)
      return FileRadiation(alpha1, alpha2, w2 / w1);
    // Also reached when the four words are no rising pair of wavelengths with positive weights;
    // the first word then gives a single wavelength.
    if (!words.empty() && ReadCifNumber(words[0], alpha1) && alpha1 > 0) return FileRadiation(alpha1, 0, 0);
  }
  Radiation named = CifRadiationType(text);
  if (named.Known()) named.name += " (from the file)";
  return named;
}

}  // namespace tolvar
