// The S-M table helpers: its two sorts and the test whether a phase is already in it.
#pragma once

#include <string_view>

#include "data/candidate.h"

namespace tolvar {

struct Session;
struct SessionState;

// Reorder candidates 1..count by one numeric field, moving whole rows: a Shell sort with halving
// gaps that never exchanges rows of equal keys. A count beyond the table is cut to it.
void sortSmTableDescending(SessionState& st, int count, float Candidate::*key);
void sortSmTableAscending(SessionState& st, int count, float Candidate::*key);

// Whether a phase about to be read is already a candidate. Mode 0: `text` occurs inside a
// candidate's PhaseID; any other mode: `text`, padded with blanks to 8 characters, equals one.
// Without a hit returns 1 and leaves rows 15 to 20 cleared. On a hit asks on rows 16 to 20 and
// returns the choice: 1 add the phase anyway, 2 input another phase, 3 quit (also Enter, Esc).
int phaseInSmTable(Session& s, std::string_view text, int mode, int count);

}  // namespace tolvar
