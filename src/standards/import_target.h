// The standards data base that imported phases go into: what it holds already, where new records
// go, and the PhaseIDs the importer gives them.
#pragma once

#include <map>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "data/pattern_slot.h"
#include "platform/files.h"

namespace tolvar {

// PhaseIDs of imported phases: "CP-" and a number of at least four digits ("CP-0001"). A card
// number begins with a digit, so no PhaseID of this form can ever be taken for one.
inline constexpr std::string_view ImportedIdPrefix = "CP-";
// The last number whose PhaseID still fits the 8 characters of a PhaseID ("CP-99999").
inline constexpr int MaxImportedNumber = 99999;

std::string ImportedPhaseId(int number);
// The number of a PhaseID of the importer's form (blanks around it ignored), else 0.
int ImportedPhaseNumber(std::string_view id);

// The lines of a phase as one text, for finding phases that are already there: each d and
// intensity in the number-to-text form, in order (the codes follow from them).
std::string LineSignature(std::span<const PatternLine> lines);

struct ImportTarget {
  std::string content;          // the whole file as it stands; empty for a new data base
  std::size_t insertAt = 0;     // where new records go: the start of the "0000" record, or the end
  std::vector<std::string> ids; // PhaseIDs of its records in order, as read
  int highestNumber = 0;        // of the PhaseIDs of the importer's form
  std::map<std::string, std::string> signatures;  // line signature -> PhaseID of the first such phase
  std::vector<std::string> problems;              // records that could not be read whole
};

// Reads the data base `name` for adding records to it. Returns an empty text, or why records
// cannot be added (it cannot be read, or its "0000" record cannot be found in the text). A record
// that is damaged is kept as it stands; it is listed in `problems`.
std::string ReadImportTarget(Files& files, std::string_view name, ImportTarget& target);

// The PhaseIDs of the records of the data base `name`, in order, as the search reads them.
// Returns 0 or the file error code of a failure to open it.
int ReadPhaseIds(Files& files, std::string_view name, std::vector<std::string>& ids);

}  // namespace tolvar
