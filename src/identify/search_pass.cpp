#include "identify/search_pass.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <utility>

#include "data/slot_table.h"
#include "files/candidate_base.h"
#include "files/candidate_listing.h"
#include "files/found_phases_file.h"
#include "frame/file_errors.h"
#include "frame/workspace.h"
#include "identify/elapsed_time.h"
#include "identify/screen_search_report.h"
#include "identify/sm_table.h"
#include "identify/store_candidate.h"
#include "platform/worker_threads.h"
#include "science/element_list.h"
#include "science/search_pass.h"

namespace tolvar {

namespace {

SearchReport& NobodyWatching() {
  static SearchReport unwatched;
  return unwatched;
}

// The found phases saved in "TOLVAR.CON", opened when the pass is to read them first.
PhaseSource* OpenFoundPhases(Workspace s, PhaseSource& found) {
  SessionState& st = s.state;
  if (!st.continueFromFound) return nullptr;
  if (!st.parameters.sampleMajorElements.empty()) ParseElements(st.sampleElementList, st.slots[SampleSlot].elements);
  FileStep(s, {FoundPhasesFileName, "", ""}, [&] { return found.Open(s.files, FoundPhasesFileName); });
  return &found;
}

// The session's record slot, result slots, match work and last figures lent to the pass's work
// area and taken back after it: the pass leaves them as a match on the session leaves them.
void Exchange(SessionState& st, SearchWork& work) {
  std::swap(st.slots[StandardSlot], work.standard);
  std::swap(st.slots[UnmatchedSampleSlot], work.unmatchedSample);
  std::swap(st.slots[MatchedSampleSlot], work.matchedSample);
  std::swap(st.slots[MissingStandardSlot], work.missingStandard);
  std::swap(st.slots[MatchedStandardSlot], work.matchedStandard);
  std::swap(st.matchWork, work.match);
  std::swap(st.match, work.figures);
  std::swap(st.keepScale, work.keepScale);
  std::swap(st.fixedIewOnce, work.fixedIewOnce);
  std::swap(st.firstD, work.firstD);
}

// The work area of one pass on the session: what it holds goes back to the session however the
// pass ends (an interrupt unwinds through it), so the state shows the records read so far.
struct LentWork {
  SessionState& st;
  SearchWork work;
  SearchCounts counts{st.phasesSearched, st.phasesMatched};

  explicit LentWork(SessionState& state) : st(state) { Exchange(st, work); }
  ~LentWork() {
    Exchange(st, work);
    st.phasesSearched = counts.phasesSearched;
    st.phasesMatched = counts.phasesMatched;
  }
  LentWork(const LentWork&) = delete;
  LentWork& operator=(const LentWork&) = delete;
};

void ReadSources(Workspace s) {
  SessionState& st = s.state;
  // Without a screen only the session's report (if any) hears of the pass.
  std::optional<ScreenSearchReport> screen;
  SearchReport* shown = st.searchReport;
  if (!shown && s.screen) shown = &screen.emplace(*s.screen);
  SearchReport& report = shown ? *shown : NobodyWatching();
  ProtectFiles(s, FileRule::Report);
  PhaseSource found;
  SearchSources sources{OpenFoundPhases(s, found), st.database, st.savedFoundIds};
  SearchSettings settings = SearchSettingsOf(st.parameters, st.MaxLines);
  settings.threads = WorkerThreads();
  const SearchInput input{settings, st.slots[SampleSlot], st.sampleElementList};
  CandidateTable table{st.candidates, st.candidateCount, st.CandidateCapacity};
  ZdataCandidateStore store(s);
  SearchOutcome outcome;
  {
    LentWork lent(st);
    outcome = RunSearchPass(input, sources, lent.work, table, store, report, lent.counts);
  }
  if (outcome.databaseEnded) st.dbExhausted = true;
  if (outcome.stopped) st.escPressed = true;
  if (outcome.foundEnded) st.continueFromFound = false;
  UnprotectFiles(s);
}

void FinishReading(Workspace s) {
  SessionState& st = s.state;
  // The marker only says that the setup has run; a pass that read nothing still sets it.
  st.searchMarker = st.slots[StandardSlot].id.empty() ? "0" : st.slots[StandardSlot].id;
  AppendCandidateBase(s);
  sortSmTableDescending(st, st.candidateCount, &Candidate::ag);
  st.searchTime = static_cast<float>(std::floor(SecondsSince(s.clock, st.passStart) + st.searchTime));
}

}  // namespace

void SearchPass(Workspace s) {
  SessionState& st = s.state;
  st.candidateCount = 0;
  st.escPressed = false;
  if (!st.dbExhausted) {
    if (st.searchMarker.empty() && st.startIdentification && s.screen) st.startIdentification(*s.screen);
    st.passStart = static_cast<float>(s.clock.SecondsSinceMidnight());
    ReadSources(s);
    FinishReading(s);
  }
  if (st.dbExhausted) st.database.Close();
  st.candidateTotal += st.candidateCount;
  WriteCandidateListing(s);
}

}  // namespace tolvar
