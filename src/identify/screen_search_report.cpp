/*
 * Shows the calls of a running search pass as text at fixed columns of row 18 and passes its file
 * problems to the file-error rule.
 */
#include "identify/screen_search_report.h"

#include <optional>

#include "data/number_format.h"
#include "frame/file_errors.h"
#include "frame/session.h"

namespace tolvar {

void ScreenSearchReport::PassStarted() { PrintAt(s_.console, 18, 3, "  Search-Match  ", 31, 0); }

void ScreenSearchReport::PhaseRead(int phasesSearched, std::string_view phaseId) {
  s_.console.Locate(18, 22);
  s_.console.Print(NumberItem(phasesSearched));
  s_.console.Print("  ");
  s_.console.PrintLine(phaseId);
}

void ScreenSearchReport::CandidateCount(int count) {
  s_.console.Locate(18, 40);
  s_.console.PrintLine(NumberItem(count));
}

bool ScreenSearchReport::StopRequested() {
  // No key waiting, or a key other than Esc, lets the pass go on.
  std::optional<Key> key = s_.keyboard.Poll();
  return key && *key == keys::Esc;
}

void ScreenSearchReport::Problem(const FileProblem& problem) {
  // A read that failed is not tried again: the step gives its code once.
  bool shown = false;
  FileStep(s_, [&] {
    if (shown) return 0;
    shown = true;
    return problem.code;
  });
}

// The returned reference may be to `screen` itself, so that object has to live as long as the pass
// uses the report.
SearchReport& ActiveSearchReport(Session& s, ScreenSearchReport& screen) {
  return s.state.searchReport ? *s.state.searchReport : screen;
}

}  // namespace tolvar
