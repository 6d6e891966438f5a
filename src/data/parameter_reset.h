// Puts the parameter set back to the built-in default values.
#pragma once

namespace tolvar {

struct SessionState;

// Every field back to its reset value (the sample file name and elements stay), the start-up
// items from the built-in default set, and the adaptation and auto-save flags cleared.
void resetParameters(SessionState& st);

}  // namespace tolvar
