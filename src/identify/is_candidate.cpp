#include "identify/is_candidate.h"

#include "frame/session.h"

namespace tolvar {

namespace {

// Matched lines as a percentage of matched plus missing lines, rounded to single precision.
float MatchedObservedPercent(const MatchFigures& m) {
  double lines = static_cast<double>(m.MIS) + m.MAT;
  if (lines == 0) return 0;
  return static_cast<float>(m.MAT / lines * 100);
}

}  // namespace

bool IsCandidate(const SessionState& st) {
  const MatchFigures& m = st.match;
  const ParameterSet& p = st.parameters;
  return m.MAT >= p.minMatchedLines && m.S3hp > p.threshold3hp &&
         MatchedObservedPercent(m) >= p.minMatchedObservedPercent && m.AG >= p.minAgFom;
}

}  // namespace tolvar
