#include "identify/store_candidate.h"

#include <algorithm>
#include <span>
#include <string>

#include "data/line_position.h"
#include "data/number_format.h"
#include "data/slot_table.h"
#include "data/zdata_record.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "identify/candidate_figures.h"
#include "identify/screen_search_report.h"

namespace tolvar {

void StoreCandidate(Session& s) {
  ScreenSearchReport screen(s);
  StoreCandidate(s, ActiveSearchReport(s, screen));
}

void StoreCandidate(Session& s, SearchReport& report) {
  SessionState& st = s.state;
  PatternSlot& phase = st.slots[StandardSlot];
  const MatchFigures& m = st.match;
  int n = ++st.candidateCount;
  if (st.candidates.size() <= static_cast<std::size_t>(n)) st.candidates.resize(static_cast<std::size_t>(n) + 1);
  report.CandidateCount(n);

  Candidate& c = st.candidates[static_cast<std::size_t>(n)];
  c.sn = static_cast<float>(n);
  c.ag = m.AG;
  c.mdDel = m.MdDEL;
  TakeMatchFigures(st, c);
  c.elements = FixedWidth(phase.elements, CandidateElementsWidth);
  c.zdataPos = static_cast<double>(st.zdataEnd + 1);

  const int count = std::min(phase.Count(), phase.lines.empty() ? 0 : static_cast<int>(phase.lines.size()) - 1);
  const float lamda = st.slots[SampleSlot].Lamda;
  for (int j = 1; j <= count; ++j) {
    PatternLine& line = phase.Line(j);
    line.theta = ThetaOrSineFromD(lamda, line.d);
  }
  std::span<const PatternLine> lines;
  if (count > 0) lines = std::span<const PatternLine>(phase.lines.data() + 1, static_cast<std::size_t>(count));
  ProtectFiles(s, FileRule::Report);
  const bool stored =
      FileStep(s, {ZdataFileName, "candidate " + std::to_string(n) + " (PhaseID " + phase.id + ")", ""},
               [&] { return WriteZdataRecord(st.zdata, st.zdataEnd + 1, phase.Lamda, phase.rir, st.firstD, lines); });
  UnprotectFiles(s);
  // The end never moves back, so a later record can never overwrite one already stored.
  st.zdataEnd = std::max(st.zdataEnd, st.zdata.Length());
  if (!stored) {
    // A candidate whose lines are not in the working file could only ever load as no lines.
    st.candidateCount = n - 1;
    report.CandidateCount(n - 1);
  }
}

}  // namespace tolvar
