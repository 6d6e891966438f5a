// The test that decides whether a matched phase enters the candidate table.
#pragma once

#include "data/match_figures.h"
#include "data/parameter_set.h"

namespace tolvar {

// The four rules of the test, from the parameter set.
struct CandidateRules {
  float minMatchedLines = 0;
  float threshold3hp = 0;
  float minMatchedObservedPercent = 0;
  float minAgFom = 0;
};

CandidateRules CandidateRulesOf(const ParameterSet& p);

// True when the match has enough matched lines, beats the three-highest-peaks threshold,
// explains enough of the standard's observable lines and reaches the least AG FOM.
bool IsCandidate(const MatchFigures& m, const CandidateRules& rules);

}  // namespace tolvar
