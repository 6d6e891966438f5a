// The sample menu's Save: the current sample written to a new sample file.
#pragma once

namespace tolvar {

struct Session;

// Copies the sample (slot 2) to slot 1, asks for the file (proposing the sample's name with
// ".DI1") and writes slot 1 there; slot 2 keeps its own file name. Nothing happens when the
// sample has no lines.
void SaveSample(Session& s);

}  // namespace tolvar
