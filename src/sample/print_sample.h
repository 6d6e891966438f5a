// The sample menu's Print: a listing of the current sample written to a ".PRN" file.
#pragma once

namespace tolvar {

struct Session;

// Copies the sample (slot 2) to slot 1, asks for the listing file (proposing the sample's name
// with ".PRN") and writes the listing of slot 1 there. Nothing happens when the sample has no
// lines.
void PrintSample(Session& s);

}  // namespace tolvar
