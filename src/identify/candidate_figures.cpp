#include "identify/candidate_figures.h"

#include "data/slot_table.h"
#include "data/session_state.h"

namespace tolvar {

void TakeMatchFigures(const SessionState& st, Candidate& c) {
  const MatchFigures& m = st.match;
  const PatternSlot& phase = st.slots[StandardSlot];
  c.rPct = m.Rpct;
  c.mis = st.slots[MissingStandardSlot].count;
  c.mat = st.slots[MatchedStandardSlot].count;
  c.k = m.K;
  c.s3hp = m.S3hp;
  c.phaseId = FixedWidth(phase.id, CandidateIdWidth);
  c.title = FixedWidth(phase.title, CandidateTitleWidth);
  c.rir = phase.rir;
}

}  // namespace tolvar
