#include "identify/candidate_figures.h"

#include "frame/session.h"

namespace tolvar {

void TakeMatchFigures(const SessionState& st, Candidate& c) {
  const MatchFigures& m = st.match;
  const PatternSlot& phase = st.slots[1];
  c.rPct = m.Rpct;
  c.mis = st.slots[6].count;
  c.mat = st.slots[8].count;
  c.k = m.K;
  c.s3hp = m.S3hp;
  c.phaseId = FixedWidth(phase.id, CandidateIdWidth);
  c.title = FixedWidth(phase.title, CandidateTitleWidth);
  c.rir = phase.rir;
}

}  // namespace tolvar
