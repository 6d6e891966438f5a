/*
 * Drives the identification on the screen: a search where one is due, the candidate screen, then
 * the test of the candidate chosen there, repeated until the screen leaves a negative currentSn.
 * On entry a showSmTableRequest of 2 searches at once, 0 searches unless the procedure is manual,
 * and other values go straight to the candidates.
 */
#include <string>

#include "data/slot_table.h"
#include "files/load_candidate.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/accept_phase.h"
#include "identify/candidate_numbering.h"
#include "identify/candidate_screen.h"
#include "identify/element_penalty.h"
#include "identify/found_phase_store.h"
#include "identify/identification_procedures.h"
#include "identify/search_pass.h"
#include "identify/search_tones.h"

namespace tolvar {

namespace {

void Search(Session& s) {
  SessionState& st = s.state;
  st.currentSn = 0;
  const std::string elements = st.slots[SampleSlot].elements;
  // The pass matches against slot 2, so lines taken out for phases accepted earlier have to be
  // back before it starts.
  CopySlot(st, LoadedSampleSlot, SampleSlot);
  st.slots[SampleSlot].elements = elements;
  SearchPass(s);
  CutCandidates(st);
  NumberCandidates(st);
  StoreMeasuredPattern(st);
  EndOfSearchTones(s);
}

// Rejects 0, a number beyond the table and an entry whose mat is 0, so TestCandidate can index
// without checking.
bool Chosen(const SessionState& st) {
  const int n = st.currentSn;
  if (n < 1 || n > st.candidateCount || n >= static_cast<int>(st.candidates.size())) return false;
  return st.candidates[static_cast<std::size_t>(n)].mat != 0;
}

// The chosen candidate matched on the match graph and accepted as the graph decides.
void TestCandidate(Session& s) {
  SessionState& st = s.state;
  LoadCandidate(s, st.currentSn, 1);
  MatchPhase(st);
  ApplyElementPenalty(st);  // the graph shows the AG with the element penalty
  const auto& graph = st.identificationScreens.matchGraph;
  // Without a graph hook the candidate is ignored and nothing is accepted.
  const int decision = graph ? graph(s) : MatchIgnore;
  s.console.SetGraphicsMode(false);
  if (decision == MatchSubtract) AcceptPhase(s, AcceptSubtract);
  if (decision == MatchDelete) AcceptPhase(s, AcceptDelete);
}

}  // namespace

void ScreenProcedure(Session& s) {
  SessionState& st = s.state;
  bool search = st.showSmTableRequest == 2;
  if (st.showSmTableRequest == 0) {
    search = st.procedureChoice != ManualIdentification;
    if (!search) StartIdentification(s);
  }
  for (;;) {
    if (search) Search(s);
    search = false;
    st.showSmTableRequest = 0;
    CandidateScreen(s);
    // Looked at before currentSn, so a request for another pass wins over leaving.
    if (st.continueFromFound) {
      search = true;
      continue;
    }
    if (st.currentSn < 0) return;
    if (!Chosen(st) || !TestChosenPhase(s)) continue;
    TestCandidate(s);
  }
}

}  // namespace tolvar
