// The match graph: the last match of the standard in slot 1 against the sample lines in slot 2,
// drawn as two stick panels, with the user's decision on the phase.
#pragma once

namespace tolvar {

struct Session;

// Shows the match left by the last MatchPhase and returns MatchSubtract, MatchDelete or
// MatchIgnore (identification_screens.h). On the way the user may inspect the pairs, type a scale
// factor and an intensity window and match again, zoom and save the plot file; a repeated match,
// its scale factor, the intensity window typed (fixedIew) and slot 2 sorted by decreasing d stay
// in effect for the caller. The console is left in graphics mode.
int MatchGraph(Session& s);

}  // namespace tolvar
