// The sample menu's Input/Read: choosing or typing the sample, then the parameters screen.
#pragma once

namespace tolvar {

struct Session;

// Clears the sample marks, runs the input data screen for the sample and the entry of a typed
// sample (which is then written to the file named for it), updates the names the menu shows
// and opens the parameters screen.
void InputRead(Session& s);

}  // namespace tolvar
