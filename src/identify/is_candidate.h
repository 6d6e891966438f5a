// The candidate test on the session: the figures of the last match against the parameter set.
#pragma once

#include "science/is_candidate.h"

namespace tolvar {

struct SessionState;

// IsCandidate of science/is_candidate.h for the last match and the session's parameters.
bool IsCandidate(const SessionState& st);

}  // namespace tolvar
