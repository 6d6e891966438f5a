// Adding the phase of a pattern slot to a standards data base file as a new record.
#pragma once

#include <string_view>

namespace tolvar {

struct Session;

// Writes slot `k` as a phase record into the data base `name`: before its "0000" end record, or
// at its end. The file is written anew and replaces the old one only when the whole of it was
// written, so a failure never loses a record already there. Returns 0 or the code of the first
// failure, reported under the current rule.
int AppendPhaseRecord(Session& s, std::string_view name, int k);

}  // namespace tolvar
