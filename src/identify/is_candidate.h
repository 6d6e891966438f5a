// The test that decides whether the phase of the last match enters the candidate table.
#pragma once

namespace tolvar {

struct SessionState;

// True when the last match has enough matched lines, beats the three-highest-peaks threshold,
// explains enough of the standard's observable lines and reaches the least AG FOM.
bool IsCandidate(const SessionState& st);

}  // namespace tolvar
