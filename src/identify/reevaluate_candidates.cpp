/*
 * Runs every held candidate through a new match and puts the table in order again. The penalty for
 * elements comes after the figures are taken, and the sort after the loop, since the loop finds
 * its candidates by their place.
 */
#include "identify/reevaluate_candidates.h"

#include <algorithm>

#include "data/slot_table.h"
#include "files/load_candidate.h"
#include "frame/match_phase.h"
#include "frame/workspace.h"
#include "identify/candidate_figures.h"
#include "identify/sm_table.h"
#include "science/element_list.h"

namespace tolvar {

namespace {

constexpr float NothingMatchedAg = -1000;
constexpr float NothingMatchedMdDel = 0.9f;
constexpr float ElementPenalty = 3000;

void TakeFigures(SessionState& st, Candidate& c) {
  const MatchFigures& m = st.match;
  bool matched = m.MAT > 0;
  c.ag = matched ? m.AG : NothingMatchedAg;
  c.mdDel = matched ? m.MdDEL : NothingMatchedMdDel;
  TakeMatchFigures(st, c);
}

}  // namespace

void ReevaluateCandidates(Workspace s) {
  SessionState& st = s.state;
  std::string& sampleElements = st.slots[SampleSlot].elements;
  if (!sampleElements.empty()) ParseElements(st.sampleElementList, sampleElements);
  // Entry 0 is no candidate: a vector of 11 entries holds 10, and candidateCount is cut to that.
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  int count = std::clamp(st.candidateCount, 0, held);
  for (int n = 1; n <= count; ++n) {
    st.currentSn = n;
    LoadCandidate(s, n, 1);
    st.slots[StandardSlot].scale = 1;
    MatchPhase(st);
    Candidate& c = st.candidates[static_cast<std::size_t>(n)];
    TakeFigures(st, c);
    // An empty element list skips the penalty. A candidate that fails both tests ends at -1000 -
    // 3000 = -4000.
    if (!sampleElements.empty() && !ElementListMatches(st.sampleElementList, st.slots[StandardSlot].elements))
      c.ag = c.ag - ElementPenalty;
  }
  sortSmTableDescending(st, count, &Candidate::ag);
}

}  // namespace tolvar
