// The dialogs that build standards data bases: a new file, or phases added to an existing one,
// each phase typed in as a pattern and written as a record with its peak codes.
#pragma once

#include <string_view>

namespace tolvar {

struct Session;

// Asks the name of a data base that does not exist yet, creates it empty and adds typed phases.
void CreateDataBaseDialog(Session& s);

// Asks the name of an existing data base (proposing the present one) and adds typed phases.
void AppendDataBaseDialog(Session& s);

// Adds phases to the data base `name` until the number of lines is answered with 0: each is
// typed into slot 1, given its peak codes and written before the file's end record.
void AddTypedPhases(Session& s, std::string_view heading, std::string_view name);

}  // namespace tolvar
