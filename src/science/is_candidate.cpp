#include "science/is_candidate.h"

namespace tolvar {

namespace {

// Matched lines as a percentage of matched plus missing lines, rounded to single precision.
float MatchedObservedPercent(const MatchFigures& m) {
  double lines = static_cast<double>(m.MIS) + m.MAT;
  if (lines == 0) return 0;
  return static_cast<float>(m.MAT / lines * 100);
}

}  // namespace

CandidateRules CandidateRulesOf(const ParameterSet& p) {
  return {p.minMatchedLines, p.threshold3hp, p.minMatchedObservedPercent, p.minAgFom};
}

bool IsCandidate(const MatchFigures& m, const CandidateRules& rules) {
  return m.MAT >= rules.minMatchedLines && m.S3hp > rules.threshold3hp &&
         MatchedObservedPercent(m) >= rules.minMatchedObservedPercent && m.AG >= rules.minAgFom;
}

}  // namespace tolvar
