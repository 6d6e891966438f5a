// The line match of the standard in slot 1 against the sample lines in slot 2, on the session's
// slots and figures (the match itself is science/match_lines.h).
#pragma once

#include "science/match_lines.h"

namespace tolvar {

struct SessionState;

// Pairs the lines of slot 1 (standard) and slot 2 (sample) whose d values agree within the
// d-error window and writes the four result lists: slot 3 unmatched sample lines, slot 4 and
// slot 8 the sample and standard line of each pair, slot 6 the missing standard lines. When
// there are pairs, fills st.match; slot 4 then holds the sample intensities in the standard's
// scale. Honours and clears the one-shot controls keepScale and fixedIewOnce. Slots 1 and 2 are
// left as they were; nothing is allocated once the work lists have their full size.
void MatchPhase(SessionState& st);

// The session's result slots (3, 4, 6 and 8) as the lists of a match.
MatchLists SessionMatchLists(SessionState& st);
// The settings of the next match: the parameter set and the session's one-shot controls.
MatchSettings SessionMatchSettings(const SessionState& st);

}  // namespace tolvar
