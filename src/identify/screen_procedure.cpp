#include <string>
#include <vector>

#include "data/load_candidate.h"
#include "frame/session.h"
#include "identify/accept_phase.h"
#include "identify/candidate_numbering.h"
#include "identify/candidate_screen.h"
#include "identify/element_list.h"
#include "identify/found_phase_store.h"
#include "identify/identification_procedures.h"
#include "identify/match_phase.h"
#include "identify/search_pass.h"
#include "identify/search_tones.h"

namespace tolvar {

namespace {

constexpr float ElementPenalty = 3000;

// The element symbols of a phase's element text, as it is laid out: a one-letter symbol is
// followed by a blank, a two-letter one by a separator.
std::vector<std::string> Symbols(std::string_view text) {
  while (!text.empty() && text.front() == ' ') text.remove_prefix(1);
  while (!text.empty() && text.back() == ' ') text.remove_suffix(1);
  std::vector<std::string> symbols;
  std::size_t i = 0;
  for (;;) {
    const char c1 = i < text.size() ? text[i] : ' ';
    const char c2 = i + 1 < text.size() ? text[i + 1] : ' ';
    if (c1 == ' ' && c2 == ' ') return symbols;
    if (c2 == ' ') {
      symbols.emplace_back(1, c1);
      i += 2;
    } else {
      symbols.push_back(std::string{c1, c2});
      i += 3;
    }
  }
}

// The match graph shows a phase with none of the sample's elements with a much lower AG FOM.
void CheckElements(SessionState& st) {
  std::string& sampleElements = st.slots[2].elements;
  if (sampleElements.empty()) return;
  ParseElements(st, sampleElements);
  for (const std::string& symbol : Symbols(st.slots[1].elements))
    for (const std::string& entry : st.sampleElementList)
      if (symbol == entry) return;
  st.match.AG = st.match.AG - ElementPenalty;
}

void Search(Session& s) {
  SessionState& st = s.state;
  st.currentSn = 0;
  const std::string elements = st.slots[2].elements;
  CopySlot(st, 7, 2);
  st.slots[2].elements = elements;
  SearchPass(s);
  CutCandidates(st);
  NumberCandidates(st);
  StoreMeasuredPattern(st);
  EndOfSearchTones(s);
}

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
  CheckElements(st);
  const auto& graph = st.identificationScreens.matchGraph;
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
