#include "science/search_pass.h"

#include <algorithm>
#include <limits>
#include <optional>
#include <utility>

#include "data/line_position.h"
#include "data/phase_cache.h"
#include "science/element_list.h"
#include "science/match_ahead.h"
#include "science/three_peak_reach.h"

namespace tolvar {

namespace {

enum class Step { Next, Stop };

// Where the pass reads: the found phases while they last, then the data base.
struct PassReading {
  SearchSources& sources;
  bool readingFound = false;
  bool foundFirst = false;  // the pass began with the found phases
  SearchOutcome outcome;
  // The sample's element list as a mask, when every symbol of it has a bit.
  std::optional<ElementMask> sampleElements;
  // The thread matching data base records ahead, if it may be started, and the record whose
  // match it made was the pass's last match (the work's lists are filled with it when the pass ends).
  class AheadOfPass* ahead = nullptr;
  std::size_t lastMatchAhead = PhaseSource::NoRecord;

  PhaseSource& Current() { return readingFound ? *sources.found : sources.database; }

  // After the last found phase the data base takes over.
  void LeaveFoundWhenEnded() {
    if (!readingFound || !sources.found->AtEnd()) return;
    sources.found->Close();
    readingFound = false;
    outcome.foundEnded = true;
  }
};

// Lines 1 to 4 of the record into the standard.
void TakeHeader(SearchWork& work) {
  PatternSlot& phase = work.standard;
  PhaseHeader& header = work.header;
  std::swap(phase.id, header.id);
  std::swap(phase.elements, header.elements);
  std::swap(phase.title, header.title);
  phase.count = header.n;
  phase.Lamda = header.Lamda;
  phase.rir = header.rir;
  work.firstD = header.firstD;
}

// A record of the current source that could not be read as it should, named by its place in the
// file and its PhaseID (a damaged file's "PhaseID" may be a whole line: its start is enough).
void Report(SearchReport& report, const PhaseSource& source, const SearchWork& work, int code) {
  constexpr std::size_t ShownIdLength = 20;
  const std::string& id = work.standard.id;
  const std::string shown = id.size() > ShownIdLength ? id.substr(0, ShownIdLength) + "..." : id;
  report.Problem({code, {source.Name(), "record " + std::to_string(source.RecordNumber()) + " (PhaseID " + shown + ")", ""}});
}

// A data base record that this pass has already read from the found phases.
bool ReadFromFound(const PassReading& reading, const SearchWork& work, bool fromDatabase) {
  if (!fromDatabase || !reading.foundFirst) return false;
  const std::string id = FixedWidth(work.standard.id, CandidateIdWidth);
  const auto& ids = reading.sources.foundIds;
  return std::any_of(ids.begin(), ids.end(),
                     [&](const std::string& saved) { return FixedWidth(saved, CandidateIdWidth) == id; });
}

// The search filters; the element filter decided by the cache's element masks where the record
// and the sample's list both have one, which gives the text rule's answer (data/element_mask.h).
bool PassesFilters(const SearchInput& input, const PassReading& reading, PhaseSource& source, const SearchWork& work,
                   bool fromDatabase) {
  if (fromDatabase && input.settings.elementFilter && reading.sampleElements &&
      work.firstD <= input.settings.dMaximum)
    if (const ElementMask* elements = source.CurrentElements()) return elements->Shares(*reading.sampleElements);
  return PassesSearchFilters(input.settings, input.sampleElements, work, fromDatabase);
}

// Whether the record just read can be passed over without its match. A one-shot control of the
// match waits for the first match that takes it, so the record is then matched.
bool MayPassOver(const SearchInput& input, const SearchWork& work) {
  return input.settings.passOverOutOfReach && !work.keepScale && !work.fixedIewOnce;
}

bool OutOfReach(const SearchInput& input, const SampleReach& reach, const SearchWork& work) {
  return MayPassOver(input, work) && ThreePeaksOutOfReach(work.standard, reach, input.settings.rules.threshold3hp);
}

// The same before the lines are read, from the coded lines the data base cache keeps with the
// record: the lines the match would see are some of the record's lines, so a phase out of reach
// with all of them is out of reach with those.
bool CodedLinesOutOfReach(const SearchInput& input, const SampleReach& reach, const SearchWork& work,
                          PhaseSource& source) {
  CodedLineSet coded;
  if (!MayPassOver(input, work) || !source.CodedLines(coded)) return false;
  return ThreePeaksOutOfReach(CodedLines{{coded.d, coded.count}, {coded.code, coded.count}}, reach,
                              input.settings.rules.threshold3hp);
}

// The thread matching data base records ahead of the pass. It is started only once the pass has
// shown that it matches records thickly: where it reads most records from their summaries alone
// (the default 3hp treatment), the pass has few matches to hand over and the thread would only
// read what the pass reads.
class AheadOfPass {
 public:
  AheadOfPass(const SearchInput& input, const SampleReach& reach, const PassReading& reading, PhaseSource& database,
              int searched)
      : input_(input), reach_(reach), reading_(reading), database_(database), searchedBefore_(searched) {
    if (input.settings.aheadAfter <= 0) Start();
  }

  MatchAhead* Thread() { return thread_ ? &*thread_ : nullptr; }

  // Told of each match the pass makes itself, with the records read so far.
  void PassMatched(int searched) {
    if (thread_ || ++matched_ < input_.settings.aheadAfter || matched_ * 8 < searched - searchedBefore_) return;
    Start();
  }

 private:
  void Start() {
    const SearchSettings& s = input_.settings;
    PhaseCache* second = s.threads > 1 ? database_.SecondCacheReader() : nullptr;
    const std::size_t first = database_.NextCacheRecord();
    if (second && first != PhaseSource::NoRecord && first < second->RecordCount())
      thread_.emplace(s, input_.sample, reach_, reading_.sampleElements, *second, first);
  }

  const SearchInput& input_;
  const SampleReach& reach_;
  const PassReading& reading_;
  PhaseSource& database_;
  const int searchedBefore_;
  int matched_ = 0;
  std::optional<MatchAhead> thread_;
};

// The record's lines and match as the thread ahead made them: when it made them, and the work
// area is as that thread takes it to be (no one-shot control of the match waiting).
const AheadMatch* MadeAhead(PassReading& reading, std::size_t cacheRecord, const SearchWork& work,
                            std::span<const PatternLine>& lines) {
  MatchAhead* thread = reading.ahead ? reading.ahead->Thread() : nullptr;
  if (!thread || work.keepScale || work.fixedIewOnce || cacheRecord == PhaseSource::NoRecord) return nullptr;
  return thread->Take(cacheRecord, lines);
}

// Lines read ahead into the record's slot, as reading them puts them there.
void TakeLines(std::span<const PatternLine> lines, int maxLines, PatternSlot& slot) {
  const std::size_t size = static_cast<std::size_t>(std::max(maxLines, 0)) + 1;
  if (slot.lines.size() < size) slot.lines.resize(size);
  std::copy(lines.begin(), lines.end(), slot.lines.begin() + 1);
  slot.count = static_cast<float>(lines.size());
  slot.scale = 1;
}

// A match made ahead into the work area's figures and list counts, as MatchCarrying leaves them
// (no one-shot control was waiting); its lists are filled only if it stays the pass's last match.
void TakeMatch(const AheadMatch& made, SearchWork& work) {
  if (made.match.counts.pairs > 0) {
    work.figures = made.match.figures;
  } else {
    work.figures.MAT = made.match.figures.MAT;
    work.figures.S3hp = made.match.figures.S3hp;
  }
  work.missingStandard.count = made.missingCount;
  work.matchedStandard.count = made.matchedCount;
}

// Records the pass can tell from the cache's summaries alone that it neither matches (its
// filters turn them away) nor would find a candidate in (out of reach with their coded lines).
class SummaryJudge {
 public:
  SummaryJudge(const SearchInput& input, const SampleReach& reach, const PassReading& reading)
      : input_(input), reach_(reach), reading_(reading) {
    // A record that passes the filters is compared with the found phases' PhaseIDs: only one
    // whose key is unlike all of theirs is surely none of them.
    if (reading.foundFirst)
      for (const std::string& id : reading.sources.foundIds) foundKeys_.push_back(phase_cache::PhaseIdKey(id));
  }
  bool ElementsWanted() const { return ElementFilterByMask(); }
  // Whether a record out of reach may be passed over, as the last match left the work area.
  void Follow(const SearchWork& work) { mayPassOverMatched_ = MayPassOver(input_, work); }

  // Whether record i of `ahead` needs no reading; `matched` says whether it passes the filters.
  bool Needless(const RecordsAhead& ahead, std::size_t i, bool& matched) const {
    const phase_cache::RecordSummary& r = ahead.summaries[i];
    const SummarySays says = JudgeSummary(input_.settings, r, ahead.elements.empty() ? nullptr : &ahead.elements[i],
                                          reading_.sampleElements, reach_, mayPassOverMatched_);
    matched = says != SummarySays::Filtered;
    if (says != SummarySays::OutOfReach) return says == SummarySays::Filtered;
    return std::find(foundKeys_.begin(), foundKeys_.end(), r.idKey) == foundKeys_.end();
  }

 private:
  bool ElementFilterByMask() const { return input_.settings.elementFilter && reading_.sampleElements.has_value(); }

  const SearchInput& input_;
  const SampleReach& reach_;
  const PassReading& reading_;
  bool mayPassOverMatched_ = false;
  std::vector<std::uint32_t> foundKeys_;
};

// Goes past the data base records ahead that need no reading, counted as reading them counts
// them. The record after them is read as usual at once (a block never ends the data base), so the
// pass leaves the work area, the report's row and the source as reading every record leaves them.
void PassOverNeedless(SummaryJudge& judge, PassReading& reading, const SearchWork& work, SearchCounts& counts) {
  // A block of records is decided between two questions to the report whether to stop.
  constexpr std::size_t Block = 4096;
  judge.Follow(work);
  PhaseSource& source = reading.sources.database;
  // The summaries the cache has read already, or a window read from the next record on.
  const RecordsAhead ahead = source.SummariesAhead(Block, judge.ElementsWanted());
  bool matched = false;
  std::size_t run = 0;
  SearchCounts passed = counts;
  for (; run + 1 < ahead.summaries.size() && judge.Needless(ahead, run, matched); ++run) {
    ++passed.phasesSearched;
    if (!matched) continue;
    passed.phasesMatched = passed.phasesMatched + 1;
    ++passed.phasesPassedOver;
  }
  if (run > 0 && source.PassOver(run)) counts = passed;
}

// One record of the current source.
Step ReadRecord(const SearchInput& input, const SampleReach& reach, PassReading& reading, SearchWork& work,
                CandidateTable& table, CandidateStore& store, SearchReport& report, SearchCounts& counts) {
  PhaseSource& source = reading.Current();
  const bool fromDatabase = !reading.readingFound;
  int code = source.Next(work.header);
  if (code == PhaseRecordReader::EndOfData) {
    if (fromDatabase) {
      reading.outcome.databaseEnded = true;
      return Step::Stop;
    }
    reading.LeaveFoundWhenEnded();
    return Step::Next;
  }
  if (!fromDatabase && work.header.id.empty()) return Step::Stop;
  TakeHeader(work);
  ++counts.phasesSearched;
  report.PhaseRead(counts.phasesSearched, work.standard.id);
  if (code != 0) {
    Report(report, source, work, code);
    reading.LeaveFoundWhenEnded();
    return Step::Next;
  }
  if (!PassesFilters(input, reading, source, work, fromDatabase) ||
      ReadFromFound(reading, work, fromDatabase)) {
    if (int skip = source.SkipLines()) Report(report, source, work, skip);
    reading.LeaveFoundWhenEnded();
    return Step::Next;
  }
  counts.phasesMatched = counts.phasesMatched + 1;
  if (fromDatabase && CodedLinesOutOfReach(input, reach, work, source)) {
    // The standard keeps the record's header and no lines.
    work.standard.count = 0;
    source.SkipLines();
    ++counts.phasesPassedOver;
    return Step::Next;
  }
  std::span<const PatternLine> aheadLines;
  const std::size_t cacheRecord = source.CacheRecordOfLines();
  const AheadMatch* made = fromDatabase ? MadeAhead(reading, cacheRecord, work, aheadLines) : nullptr;
  if (made) {
    source.SkipLines();
    TakeLines(aheadLines, input.settings.maxLines, work.standard);
    ++counts.phasesMatchedAhead;
  } else if (int failed = ReadSearchLines(input.settings, input.sample.Lamda, source, work)) {
    Report(report, source, work, failed);
  }
  if (made ? made->kind == AheadMatch::OutOfReach : OutOfReach(input, reach, work)) {
    ++counts.phasesPassedOver;
    reading.LeaveFoundWhenEnded();
    return Step::Next;
  }
  if (made) {
    TakeMatch(*made, work);
    reading.lastMatchAhead = cacheRecord;
  } else {
    MatchSearchRecord(input.settings, input.sample, work);
    reading.lastMatchAhead = PhaseSource::NoRecord;
    if (fromDatabase && reading.ahead) reading.ahead->PassMatched(counts.phasesSearched);
  }
  if (IsCandidate(work.figures, input.settings.rules)) {
    CommitCandidate(input.sample.Lamda, work, table, store, report);
    if (table.count >= table.capacity) return Step::Stop;
  }
  reading.LeaveFoundWhenEnded();
  return Step::Next;
}

}  // namespace

SearchSettings SearchSettingsOf(const ParameterSet& p, int maxLines) {
  // Lines above dMaximum are not dropped one by one; the first line below dMinimum ends the
  // phase. A candidate's angles are computed at the sample's wavelength when it is stored.
  LineFilter lines;
  lines.dMinimum = p.dMinimum;
  lines.dMaximum = std::numeric_limits<float>::infinity();
  lines.intensityBackground = p.standardIntensityBackground;
  lines.stopBelowDMinimum = true;
  lines.computeTheta = false;
  return SearchSettings{p, p.dMaximum, lines, !p.sampleMajorElements.empty(), CandidateRulesOf(p), maxLines};
}

bool PassesSearchFilters(const SearchSettings& settings, const std::vector<std::string>& sampleElements,
                         const SearchWork& work, bool fromDatabase) {
  if (work.firstD > settings.dMaximum) return false;
  if (!fromDatabase || !settings.elementFilter) return true;
  return ElementListMatches(sampleElements, work.standard.elements);
}

SummarySays JudgeSummary(const SearchSettings& settings, const phase_cache::RecordSummary& r, const ElementMask* mask,
                         const std::optional<ElementMask>& sampleElements, const SampleReach& reach,
                         bool mayPassOver) {
  if (!r.clean) return SummarySays::Read;
  if (r.firstD > settings.dMaximum) return SummarySays::Filtered;
  if (!(r.firstD <= settings.dMaximum)) return SummarySays::Read;  // not a number: as the text tells
  if (settings.elementFilter) {
    if (!mask || !sampleElements) return SummarySays::Read;
    if (!mask->Shares(*sampleElements)) return SummarySays::Filtered;
  }
  if (!mayPassOver || r.codedCount > 3) return SummarySays::Read;
  return ThreePeaksOutOfReach({r.codedD, r.codedCount}, {r.codedCode, r.codedCount}, reach,
                              settings.rules.threshold3hp)
             ? SummarySays::OutOfReach
             : SummarySays::Read;
}

int ReadSearchLines(const SearchSettings& settings, float sampleLamda, PhaseSource& source, SearchWork& work) {
  return source.ReadLines(work.standard, sampleLamda, settings.lines, settings.maxLines);
}

void MatchSearchRecord(const SearchSettings& settings, const PatternSlot& sample, SearchWork& work) {
  MatchLists lists = work.Lists();
  MatchCarrying(work.standard, sample, settings.parameters, settings.maxLines, work.match, lists,
                {work.figures, work.keepScale, work.fixedIewOnce});
}

void TakeMatchFigures(const MatchFigures& m, const PatternSlot& standard, const PatternSlot& missing,
                      const PatternSlot& matched, Candidate& c) {
  c.rPct = m.Rpct;
  c.mis = missing.count;
  c.mat = matched.count;
  c.k = m.K;
  c.s3hp = m.S3hp;
  c.phaseId = FixedWidth(standard.id, CandidateIdWidth);
  c.title = FixedWidth(standard.title, CandidateTitleWidth);
  c.rir = standard.rir;
}

bool CommitCandidate(float sampleLamda, SearchWork& work, CandidateTable& table, CandidateStore& store,
                     SearchReport& report) {
  PatternSlot& phase = work.standard;
  const MatchFigures& m = work.figures;
  const int n = ++table.count;
  if (table.rows.size() <= static_cast<std::size_t>(n)) table.rows.resize(static_cast<std::size_t>(n) + 1);
  report.CandidateCount(n);

  Candidate& c = table.rows[static_cast<std::size_t>(n)];
  c.sn = static_cast<float>(n);
  c.ag = m.AG;
  c.mdDel = m.MdDEL;
  TakeMatchFigures(m, phase, work.missingStandard, work.matchedStandard, c);
  c.elements = FixedWidth(phase.elements, CandidateElementsWidth);

  const int count = std::min(phase.Count(), phase.lines.empty() ? 0 : static_cast<int>(phase.lines.size()) - 1);
  for (int j = 1; j <= count; ++j) {
    PatternLine& line = phase.Line(j);
    line.theta = ThetaOrSineFromD(sampleLamda, line.d);
  }
  std::span<const PatternLine> lines;
  if (count > 0) lines = std::span<const PatternLine>(phase.lines.data() + 1, static_cast<std::size_t>(count));
  c.zdataPos = store.Store(n, phase, work.firstD, lines);
  if (c.zdataPos > 0) return true;
  // A candidate whose lines are not kept could only ever load as no lines.
  table.count = n - 1;
  report.CandidateCount(n - 1);
  return false;
}

SearchOutcome RunSearchPass(const SearchInput& input, SearchSources& sources, SearchWork& work, CandidateTable& table,
                            CandidateStore& store, SearchReport& report, SearchCounts& counts) {
  PassReading reading{sources, false, false, {}, std::nullopt};
  if (sources.found) {
    reading.readingFound = sources.found->IsOpen() && !sources.found->AtEnd();
    reading.foundFirst = reading.readingFound;
    if (!reading.readingFound) {
      sources.found->Close();
      reading.outcome.foundEnded = true;
    }
  }
  if (ElementMask mask; !input.sampleElements.empty() && ElementMaskOfList(input.sampleElements, mask))
    reading.sampleElements = mask;
  const SampleReach reach(input.sample, MatchWindowOf(input.settings.parameters, input.sample));
  SummaryJudge judge(input, reach, reading);
  // Declared after what its thread reads, so that it is stopped before they go.
  AheadOfPass ahead(input, reach, reading, sources.database, counts.phasesSearched);
  reading.ahead = &ahead;
  report.PassStarted();
  for (;;) {
    if (sources.database.AtEnd()) {
      reading.outcome.databaseEnded = true;
      break;
    }
    if (report.StopRequested()) {
      reading.outcome.stopped = true;
      break;
    }
    if (!reading.readingFound) PassOverNeedless(judge, reading, work, counts);
    if (ReadRecord(input, reach, reading, work, table, store, report, counts) == Step::Stop) break;
  }
  if (reading.lastMatchAhead != PhaseSource::NoRecord) ahead.Thread()->MatchAgain(reading.lastMatchAhead, work);
  return reading.outcome;
}

}  // namespace tolvar
