// Puts the parameter set back to the built-in default values.
#pragma once

namespace tolvar {

struct SessionState;

// Every field back to its reset value (the sample file name and elements stay), entries 3..20 of
// the parameter table from "TOLVAR.PAR", the start-up items from its last three lines, the
// maximum of used candidates at the candidate capacity, and the adaptation and auto-save flags
// and the matching's kept scale cleared.
void resetParameters(SessionState& st);

}  // namespace tolvar
