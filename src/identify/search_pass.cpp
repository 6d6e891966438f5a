#include "identify/search_pass.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string>
#include <utility>

#include "data/number_format.h"
#include "data/slot_table.h"
#include "files/candidate_base.h"
#include "files/candidate_listing.h"
#include "files/found_phases_file.h"
#include "frame/file_errors.h"
#include "frame/match_phase.h"
#include "frame/session.h"
#include "identify/elapsed_time.h"
#include "identify/is_candidate.h"
#include "identify/screen_search_report.h"
#include "identify/sm_table.h"
#include "identify/store_candidate.h"
#include "science/element_list.h"

namespace tolvar {

namespace {

// The sources of one pass: "TOLVAR.CON" while it lasts, then the data base.
struct PassSources {
  Session& s;
  SearchReport& report;
  PhaseSource found;
  bool readingFound = false;
  bool foundFirst = false;  // the pass began with the found phases of "TOLVAR.CON"

  PhaseSource& Current() { return readingFound ? found : s.state.database; }

  // After the last saved found phase the data base takes over.
  void LeaveFoundWhenEnded() {
    if (!readingFound || !found.AtEnd()) return;
    found.Close();
    readingFound = false;
    s.state.continueFromFound = false;
  }
};

void OpenFoundPhases(PassSources& sources) {
  Session& s = sources.s;
  SessionState& st = s.state;
  if (!st.continueFromFound) return;
  if (!st.parameters.sampleMajorElements.empty()) ParseElements(st.sampleElementList, st.slots[SampleSlot].elements);
  sources.readingFound =
      FileStep(s, {FoundPhasesFileName, "", ""}, [&] { return sources.found.Open(s.files, FoundPhasesFileName); });
  sources.readingFound = sources.readingFound && !sources.found.AtEnd();
  sources.foundFirst = sources.readingFound;
  if (!sources.readingFound) {
    sources.found.Close();
    st.continueFromFound = false;
  }
}

// Lines 1 to 4 of the record into slot 1.
void TakeHeader(SessionState& st, PhaseHeader& header) {
  PatternSlot& phase = st.slots[StandardSlot];
  std::swap(phase.id, header.id);
  std::swap(phase.elements, header.elements);
  std::swap(phase.title, header.title);
  phase.count = header.n;
  phase.Lamda = header.Lamda;
  phase.rir = header.rir;
  st.firstD = header.firstD;
}

// A record of the current source that could not be read as it should, named by its place in the
// file and its PhaseID (a damaged file's "PhaseID" may be a whole line: its start is enough).
void Report(PassSources& sources, int code) {
  constexpr std::size_t ShownIdLength = 20;
  const PhaseSource& source = sources.Current();
  const std::string& id = sources.s.state.slots[StandardSlot].id;
  const std::string shown = id.size() > ShownIdLength ? id.substr(0, ShownIdLength) + "..." : id;
  sources.report.Problem(
      {code, {source.Name(), "record " + std::to_string(source.RecordNumber()) + " (PhaseID " + shown + ")", ""}});
}

// A data base phase that this pass has already read from "TOLVAR.CON" (a new search reads the
// data base again from its beginning): it is in the table once.
bool ReadFromFound(const PassSources& sources, bool fromDatabase) {
  const SessionState& st = sources.s.state;
  if (!fromDatabase || !sources.foundFirst) return false;
  const std::string id = FixedWidth(st.slots[StandardSlot].id, CandidateIdWidth);
  return std::any_of(st.savedFoundIds.begin(), st.savedFoundIds.end(),
                     [&](const std::string& saved) { return FixedWidth(saved, CandidateIdWidth) == id; });
}

// Whether the phase in slot 1 is matched at all: its first line inside the d range and, for a
// data base phase, an element of the sample in its element text.
bool PassesFilters(const SessionState& st, bool fromDatabase) {
  const ParameterSet& p = st.parameters;
  if (st.firstD > p.dMaximum) return false;
  if (!fromDatabase || p.sampleMajorElements.empty()) return true;
  return ElementListMatches(st.sampleElementList, st.slots[StandardSlot].elements);
}

// Lines from the first d down to dMinimum (the first line below it ends the phase), at or above
// the standard intensity background, at most MaxLines of them.
void ReadPhaseLines(PassSources& sources, PhaseSource& source) {
  SessionState& st = sources.s.state;
  LineFilter filter;
  filter.dMinimum = st.parameters.dMinimum;
  filter.dMaximum = std::numeric_limits<float>::infinity();
  filter.intensityBackground = st.parameters.standardIntensityBackground;
  filter.stopBelowDMinimum = true;
  filter.computeTheta = false;  // a candidate's angles are computed at the sample's wavelength
  if (int code = source.ReadLines(st.slots[StandardSlot], st.slots[SampleSlot].Lamda, filter, st.MaxLines))
    Report(sources, code);
}

enum class Step { Next, Stop };

// One record of the current source (steps 4.4 to 4.13 of a pass).
Step ReadRecord(PassSources& sources) {
  Session& s = sources.s;
  SessionState& st = s.state;
  PhaseSource& source = sources.Current();
  const bool fromDatabase = !sources.readingFound;
  PhaseHeader header;
  int code = source.Next(header);
  if (code == PhaseRecordReader::EndOfData) {
    if (fromDatabase) {
      st.dbExhausted = true;
      return Step::Stop;
    }
    sources.LeaveFoundWhenEnded();
    return Step::Next;
  }
  if (!fromDatabase && header.id.empty()) return Step::Stop;
  TakeHeader(st, header);
  ++st.phasesSearched;
  sources.report.PhaseRead(st.phasesSearched, st.slots[StandardSlot].id);
  if (code != 0) {
    Report(sources, code);
    sources.LeaveFoundWhenEnded();
    return Step::Next;
  }
  if (!PassesFilters(st, fromDatabase) || ReadFromFound(sources, fromDatabase)) {
    if (int skip = source.SkipLines()) Report(sources, skip);
    sources.LeaveFoundWhenEnded();
    return Step::Next;
  }
  st.phasesMatched = st.phasesMatched + 1;
  ReadPhaseLines(sources, source);
  MatchPhase(st);
  if (IsCandidate(st)) {
    StoreCandidate(s, sources.report);
    if (st.candidateCount >= st.CandidateCapacity) return Step::Stop;
  }
  sources.LeaveFoundWhenEnded();
  return Step::Next;
}

void ReadSources(Session& s) {
  SessionState& st = s.state;
  ScreenSearchReport screen(s);
  PassSources sources{s, ActiveSearchReport(s, screen), {}, false};
  ProtectFiles(s, FileRule::Report);
  OpenFoundPhases(sources);
  sources.report.PassStarted();
  for (;;) {
    if (st.database.AtEnd()) {
      st.dbExhausted = true;
      break;
    }
    if (sources.report.StopRequested()) {
      st.escPressed = true;
      break;
    }
    if (ReadRecord(sources) == Step::Stop) break;
  }
  UnprotectFiles(s);
}

void FinishReading(Session& s) {
  SessionState& st = s.state;
  // The marker only says that the setup has run; a pass that read nothing still sets it.
  st.searchMarker = st.slots[StandardSlot].id.empty() ? "0" : st.slots[StandardSlot].id;
  AppendCandidateBase(s);
  sortSmTableDescending(st, st.candidateCount, &Candidate::ag);
  st.searchTime = static_cast<float>(std::floor(SecondsSince(s.clock, st.passStart) + st.searchTime));
}

}  // namespace

void SearchPass(Session& s) {
  SessionState& st = s.state;
  st.candidateCount = 0;
  st.escPressed = false;
  if (!st.dbExhausted) {
    if (st.searchMarker.empty() && st.startIdentification) st.startIdentification(s);
    st.passStart = static_cast<float>(s.clock.SecondsSinceMidnight());
    ReadSources(s);
    FinishReading(s);
  }
  if (st.dbExhausted) st.database.Close();
  st.candidateTotal += st.candidateCount;
  WriteCandidateListing(s);
}

}  // namespace tolvar
