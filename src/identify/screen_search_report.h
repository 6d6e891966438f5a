// The search pass as the identification screens show it: progress on row 18, Esc to stop, and
// file problems on the message row under the current file-error rule.
#pragma once

#include "science/search_report.h"

namespace tolvar {

struct Session;

class ScreenSearchReport : public SearchReport {
 public:
  explicit ScreenSearchReport(Session& s) : s_(s) {}

  // "  Search-Match  " at row 18, column 3.
  void PassStarted() override;
  // The count and the PhaseID from row 18, column 22.
  void PhaseRead(int phasesSearched, std::string_view phaseId) override;
  // The count at row 18, column 40.
  void CandidateCount(int count) override;
  // Esc waiting at the keyboard.
  bool StopRequested() override;
  // The file-error rule, run once for the code.
  void Problem(const FileProblem& problem) override;

 private:
  Session& s_;
};

// The session's searchReport when one is set, else `screen`.
SearchReport& ActiveSearchReport(Session& s, ScreenSearchReport& screen);

}  // namespace tolvar
