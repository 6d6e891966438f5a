// The candidate table after a search pass: cut to the candidates the identification uses, and
// numbered in table order.
#pragma once

namespace tolvar {

struct SessionState;

// candidateCount becomes at most maxUsedCandidates (rounded to a whole number) and the table's
// length.
void CutCandidates(SessionState& st);

// Candidates 1..candidateCount get sn 1, 2, ... in their table order.
void NumberCandidates(SessionState& st);

}  // namespace tolvar
