/*
 * Accepts candidates in a loop: Choose picks the first qualifying row, Accept makes it a found
 * phase, and the next round starts from the table as matched again. The state carries everything
 * between rounds, since an acceptance changes the remaining lines in slot 2 and with them the
 * threshold and the match figures. Accept follows the steps of AcceptPhase but without its report
 * hook, and it can run with no screen.
 */
#include "identify/auto_identify.h"

#include <algorithm>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "files/load_candidate.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "frame/workspace.h"
#include "identify/accept_phase.h"
#include "identify/reevaluate_candidates.h"
#include "identify/remaining_stats.h"

namespace tolvar {

namespace {

constexpr double LeastThresholdPerWeight = 0.342;
constexpr float Least3hpSum = 2;

bool IsFound(const SessionState& st, const std::string& phaseId) {
  return FoundPhaseNumber(st.foundPhases, phaseId) > 0;
}

bool EnoughLinesRemain(const SessionState& st) {
  return st.slots[SampleSlot].count > st.parameters.minRemainingLinesStop;
}

// The AG limit and the matched lines may equal their limits, while the 3hp sum must lie above its
// own: a sum of exactly 2 fails.
bool Qualifies(const SessionState& st, const Candidate& c, float threshold) {
  return c.ag >= threshold && EnoughLinesRemain(st) && c.mat >= st.parameters.minMatchedLines && c.s3hp > Least3hpSum;
}

// The first candidate to accept, or 0.
int Choose(const SessionState& st) {
  const float threshold = AutoIdentifyThreshold(st);
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  int count = std::clamp(st.candidateCount, 0, held);
  for (int c = 1; c <= count; ++c) {
    const Candidate& candidate = st.candidates[static_cast<std::size_t>(c)];
    if (IsFound(st, candidate.phaseId)) continue;
    if (Qualifies(st, candidate, threshold)) return c;
    // No later row can pass either, since the remaining lines are the same for the whole scan.
    if (!EnoughLinesRemain(st)) return 0;
  }
  return 0;
}

void Accept(Workspace s, int c) {
  SessionState& st = s.state;
  int k = ++st.foundPhases.n;
  FoundPhase& phase = st.foundPhases[k];
  // Row c is read before ReevaluateCandidates, which sorts the table again and may put another
  // phase there.
  phase.workingFilePosition = ZdataPosition(st.candidates[static_cast<std::size_t>(c)].zdataPos);
  phase.acceptanceKind = AcceptSubtract;
  LoadCandidate(s, c, 1);
  MatchPhase(st);
  TakeMatchedLines(st, k);
  RemainingStats(st);
  // Prints from the found phase, so it needs the record that TakeMatchedLines stores.
  ShowAccepted(s, k);
  ReevaluateCandidates(s);
}

}  // namespace

void ShowAccepted(Workspace w, int k) {
  if (!w.screen) return;
  const FoundPhase& phase = w.state.foundPhases[k];
  Console& con = w.screen->console;
  con.Color(15, 1);
  con.Print(NumberItem(k));
  con.Color(15, 10);
  con.Print("    " + phase.phaseId + "    " + phase.formulaAndName);
  con.NewLine();
  con.Color(15, 0);
}

float AutoIdentifyThreshold(const SessionState& st) {
  if (!st.dbExhausted) return 0;
  const ParameterSet& p = st.parameters;
  // With minAgFom 7, remainingIntensity 0.6 and weightSum 10 this is 7 / 1.4 = 5; the floor is
  // 3.42, so 5 is returned.
  double threshold = p.minAgFom / ((1 - double{st.remainingIntensity}) + 1);
  double least = LeastThresholdPerWeight * p.weightSum;
  return static_cast<float>(std::max(threshold, least));
}

void AutoIdentify(Workspace s) {
  SessionState& st = s.state;
  while (st.foundPhases.n < MaxSelectable) {
    int c = Choose(st);
    if (c == 0) return;
    Accept(s, c);
  }
}

}  // namespace tolvar
