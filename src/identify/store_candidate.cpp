#include "identify/store_candidate.h"

#include <algorithm>
#include <string>
#include <utility>

#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "identify/screen_search_report.h"

namespace tolvar {

double ZdataCandidateStore::Store(int candidate, const PatternSlot& phase, float firstD,
                                  std::span<const PatternLine> lines) {
  SessionState& st = s_.state;
  const double position = static_cast<double>(st.zdataEnd + 1);
  ProtectFiles(s_, FileRule::Report);
  const bool stored =
      FileStep(s_, {ZdataFileName, "candidate " + std::to_string(candidate) + " (PhaseID " + phase.id + ")", ""},
               [&] { return WriteZdataRecord(st.zdata, st.zdataEnd + 1, phase.Lamda, phase.rir, firstD, lines); });
  UnprotectFiles(s_);
  // The end never moves back, so a later record can never overwrite one already stored.
  st.zdataEnd = std::max(st.zdataEnd, st.zdata.Length());
  return stored ? position : 0;
}

void StoreCandidate(Session& s) {
  ScreenSearchReport screen(s);
  StoreCandidate(s, ActiveSearchReport(s, screen));
}

namespace {

// The phase and its match are the session's: lent to a work area for the commit, and given
// back however it ends.
struct LentMatch {
  SessionState& st;
  SearchWork work;

  explicit LentMatch(SessionState& state) : st(state) {
    Exchange();
    work.figures = st.match;
    work.firstD = st.firstD;
  }
  ~LentMatch() { Exchange(); }
  void Exchange() {
    std::swap(work.standard, st.slots[StandardSlot]);
    std::swap(work.missingStandard, st.slots[MissingStandardSlot]);
    std::swap(work.matchedStandard, st.slots[MatchedStandardSlot]);
  }
  LentMatch(const LentMatch&) = delete;
  LentMatch& operator=(const LentMatch&) = delete;
};

}  // namespace

void StoreCandidate(Session& s, SearchReport& report) {
  SessionState& st = s.state;
  CandidateTable table{st.candidates, st.candidateCount, st.CandidateCapacity};
  ZdataCandidateStore store(s);
  LentMatch lent(st);
  CommitCandidate(st.slots[SampleSlot].Lamda, lent.work, table, store, report);
}

}  // namespace tolvar
