// PhaseIDs of standard phases: their normal form and how a typed PhaseID finds a record.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

struct NormalisedPhaseId {
  std::string text;       // the normal form ("06-0710"), or the text as typed when not numeric
  int dashPosition = 0;   // 1-based position of the first "-" of the typed text; 0 when none
  char firstChar = 0;     // first character of the typed text; 0 when it is empty
  bool numeric = false;   // begins with a digit and holds a "-"
};

// A card number typed short ("6-710", "33-161*") gets its leading zeros back ("06-0710",
// "33-0161*"); any other text comes back unchanged.
NormalisedPhaseId NormalisePhaseId(std::string_view s);

// Whether a record's PhaseID answers the key: a numeric key matches every PhaseID that begins
// with it ("33-1161" finds "33-1161*"); any other key only the same text.
bool PhaseIdMatches(std::string_view recordId, const NormalisedPhaseId& key);

}  // namespace tolvar
