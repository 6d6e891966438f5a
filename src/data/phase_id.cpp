/*
 * Brings a typed PhaseID to its normal form once, as a key that record PhaseIDs are then compared
 * with.
 */
#include "data/phase_id.h"

namespace tolvar {

namespace {

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

}  // namespace

NormalisedPhaseId NormalisePhaseId(std::string_view s) {
  NormalisedPhaseId id;
  id.text = std::string(s);
  std::size_t dash = s.find('-');
  id.dashPosition = dash == std::string_view::npos ? 0 : static_cast<int>(dash) + 1;
  id.firstChar = s.empty() ? '\0' : s.front();
  id.numeric = IsDigit(id.firstChar) && id.dashPosition > 0;
  if (!id.numeric) return id;

  // With two digits in front, the dash is at index 2 and zeros go in at index 3: "6-710" becomes
  // "06-710", then "06-0710" at 7 characters.
  if (id.dashPosition == 2) id.text.insert(0, "0");
  // A mark after the number ("33-1161*") takes one more character.
  const std::size_t target = IsDigit(s.back()) ? 7 : 8;
  while (id.text.size() < target) id.text.insert(3, "0");
  return id;
}

bool PhaseIdMatches(std::string_view recordId, const NormalisedPhaseId& key) {
  if (key.numeric) return recordId.substr(0, key.text.size()) == key.text;
  return recordId == key.text;
}

}  // namespace tolvar
