// One search pass over plain data: phase records read from their sources, filtered, matched
// against the remaining sample lines, tested, and the candidates committed to a table in record
// order. No screen and no session: what the pass tells and asks goes through a SearchReport,
// and a candidate's lines go to a CandidateStore.
//
// The steps are kept apart (read a record, filter, read its lines, match, test, commit) so that
// a caller may run the middle ones for a block of records on several threads, each with its
// own SearchWork, and commit the candidates in record order afterwards.
#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "data/candidate.h"
#include "data/match_figures.h"
#include "data/merged_line.h"
#include "data/parameter_set.h"
#include "data/pattern_slot.h"
#include "data/phase_record.h"
#include "data/phase_source.h"
#include "science/is_candidate.h"
#include "science/match_lines.h"
#include "science/search_report.h"

namespace tolvar {

class SampleReach;

// What a pass follows, made once from the parameter set.
struct SearchSettings {
  const ParameterSet& parameters;  // the match's windows and weights
  float dMaximum = 0;              // a record whose first d lies above is not matched
  LineFilter lines;                // which lines of a record are read: down to dMinimum, above the background
  bool elementFilter = false;      // a data base record must share an element with the sample
  CandidateRules rules;
  int maxLines = 0;                // lines a pattern holds
  // A record whose three highest peaks cannot reach the 3hp threshold is not matched: it could
  // not be a candidate (docs/search.md proves it). Off only to check that it changes nothing.
  bool passOverOutOfReach = true;
  // Threads the pass may keep busy. With two or more, while the data base cache serves it, a
  // second thread matches records ahead of the pass (science/match_ahead.h), started once the
  // pass has matched aheadAfter records itself, at least one in eight of those it read (0: with
  // the pass); 1 keeps every match on the pass's thread.
  int threads = 1;
  int aheadAfter = 64;
};

SearchSettings SearchSettingsOf(const ParameterSet& p, int maxLines);

// A caller-owned work area: the record being matched, the four result lists of its match and
// the match's own work list. After a pass it holds the last record read and its match.
struct SearchWork {
  PatternSlot standard;
  float firstD = 0;  // the record's first d, as its header gives it
  PatternSlot unmatchedSample, matchedSample, missingStandard, matchedStandard;
  MatchWork match;
  // The figures of the last match: a match without pairs changes only MAT and S3hp. The one-shot
  // controls of a match are honoured by the first match and cleared as a match clears them.
  MatchFigures figures;
  bool keepScale = false;
  bool fixedIewOnce = false;
  PhaseHeader header;  // reused from record to record

  MatchLists Lists() { return {unmatchedSample, matchedSample, missingStandard, matchedStandard}; }
};

// The candidate table a pass fills: rows 1..count of `rows` (row 0 unused), at most `capacity`.
struct CandidateTable {
  std::vector<Candidate>& rows;
  int& count;
  int capacity = 0;
};

// Where a candidate's lines are kept ("ZDATA.BIN" for the program). Store returns the 1-based
// position of the record written, or 0 when it could not be written: the store tells of its
// own failure (it knows the file and its rule) and the candidate leaves the table again.
class CandidateStore {
 public:
  virtual ~CandidateStore() = default;
  virtual double Store(int candidate, const PatternSlot& phase, float firstD, std::span<const PatternLine> lines) = 0;
};

// The sources of a pass, read in this order.
struct SearchSources {
  // The found phases saved by the last pass ("TOLVAR.CON"), read first while they last and never
  // filtered by element; a record with an empty PhaseID there ends the pass. Null: none.
  PhaseSource* found = nullptr;
  PhaseSource& database;
  // PhaseIDs of the found phases: with `found` read in this pass, a data base record with one of
  // them is passed over (it is in the table once).
  std::span<const std::string> foundIds;
};

// The running totals of the identification, which the pass goes on counting.
struct SearchCounts {
  int phasesSearched = 0;
  float phasesMatched = 0;
  int phasesPassedOver = 0;  // of those matched, the ones out of reach (counted as matched)
  int phasesMatchedAhead = 0;  // of those matched, the ones a second thread read (and matched) ahead
};

// What ended the pass, and what became of the found phases' source.
struct SearchOutcome {
  bool databaseEnded = false;  // no record is left in the data base
  bool stopped = false;        // the report asked to stop
  bool foundEnded = false;     // `found` was read to its end (or was not to be read)
};

// The plain data a pass works on.
struct SearchInput {
  const SearchSettings& settings;
  const PatternSlot& sample;                   // the remaining sample lines
  const std::vector<std::string>& sampleElements;  // the element list the filter uses
};

// Reads records until the data base ends, the report asks to stop, or the table is full (the
// record after the one that filled it stays unread for the next pass). Counts each record read
// in `counts.phasesSearched` and each matched in `counts.phasesMatched`, tells the report of
// each record, of the candidate count and of every damaged record (then passed over, or
// matched with the lines read before the damage).
SearchOutcome RunSearchPass(const SearchInput& input, SearchSources& sources, SearchWork& work, CandidateTable& table,
                            CandidateStore& store, SearchReport& report, SearchCounts& counts);

// The steps of a pass.

// Whether a record with this header's texts in `work` is matched at all: its first line inside
// the d range and, from the data base with the element filter on, an element of the sample in
// its element text.
bool PassesSearchFilters(const SearchSettings& settings, const std::vector<std::string>& sampleElements,
                         const SearchWork& work, bool fromDatabase);

// What a data base record's cache summary tells before its lines are read.
enum class SummarySays {
  Read,        // only reading it tells (or it passes the filters and may not be passed over)
  Filtered,    // the d range or, by the masks, the element filter turns it away
  OutOfReach,  // it passes the filters and its coded lines are out of reach of the 3hp threshold
};
// `mask` is the record's element mask, null when the sample's element list has none; records out
// of reach are told only when `mayPassOver`. The found phases' PhaseIDs are the caller's to check.
SummarySays JudgeSummary(const SearchSettings& settings, const phase_cache::RecordSummary& summary,
                         const ElementMask* mask, const std::optional<ElementMask>& sampleElements,
                         const SampleReach& reach, bool mayPassOver);

// The lines of the record into work.standard as the settings filter them; 0 or the file error.
int ReadSearchLines(const SearchSettings& settings, float sampleLamda, PhaseSource& source, SearchWork& work);

// work.standard matched against the sample into the work's lists and figures.
void MatchSearchRecord(const SearchSettings& settings, const PatternSlot& sample, SearchWork& work);

// The matched record as candidate count + 1: figures and texts (cut or padded to 8, 20 and 20
// characters) into the table, the lines' angles at the sample's wavelength into work.standard,
// and the record to the store. False, and the table as it was, when the store failed.
bool CommitCandidate(float sampleLamda, SearchWork& work, CandidateTable& table, CandidateStore& store,
                     SearchReport& report);

// The texts and figures of a match into a candidate row: R%, missing and matched counts, K,
// the 3hp sum, the standard's PhaseID, title and RIR. AG and Md-DEL are the caller's: storing
// and re-evaluating treat a match without pairs differently.
void TakeMatchFigures(const MatchFigures& m, const PatternSlot& standard, const PatternSlot& missing,
                      const PatternSlot& matched, Candidate& c);

}  // namespace tolvar
