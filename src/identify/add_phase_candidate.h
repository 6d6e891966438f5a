// Adding a phase read by its PhaseID to the candidate table.
#pragma once

namespace tolvar {

struct Session;

// Matches the phase just read into slot 1 against the remaining lines (slot 2). With a matched
// line it becomes the next candidate and every candidate is matched again (the table is sorted
// by AG FOM again); without one " No Matched Line Found " is shown on row 21 with the bell for 3
// seconds. True when the phase was added.
bool AddPhaseCandidate(Session& s);

}  // namespace tolvar
