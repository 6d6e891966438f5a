// What a search pass tells the one who runs it, and what it asks: a screen shows the progress on
// its rows and stops on Esc; a command without a terminal collects the problems for its report.
#pragma once

#include <string>
#include <string_view>

namespace tolvar {

// Where a file problem was met: the file as the program named it, the place in it (a record, a
// pair, a line; may be empty) and what the error code alone does not say (may be empty).
struct FilePlace {
  std::string file;
  std::string where;
  std::string detail;
};

// A file that could not be read or written as it should: the program's file error code (the
// frame turns it into words) and the place.
struct FileProblem {
  int code = 0;
  FilePlace place;
};

// By default nobody watches: nothing is shown, no stop is asked for, problems go unheard.
class SearchReport {
 public:
  virtual ~SearchReport() = default;
  // The pass begins to read its sources.
  virtual void PassStarted() {}
  // A phase record was read: the phases searched so far and the record's PhaseID.
  virtual void PhaseRead(int /*phasesSearched*/, std::string_view /*phaseId*/) {}
  // The candidate table of this pass now holds `count` candidates.
  virtual void CandidateCount(int /*count*/) {}
  // Asked before every record; true ends the pass there.
  virtual bool StopRequested() { return false; }
  // A file problem met on the way; the pass goes on with the next record or step.
  virtual void Problem(const FileProblem& /*problem*/) {}
};

}  // namespace tolvar
