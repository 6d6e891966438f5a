// Adding the phase of the last match to the candidate table and its lines to "ZDATA.BIN".
#pragma once

#include "frame/workspace.h"
#include "science/search_pass.h"

namespace tolvar {

struct Session;
class SearchReport;

// A candidate's record appended to the session's "ZDATA.BIN" at zdataEnd + 1 (zdataEnd then
// becomes the file's size), under the report rule: a failure is reported there.
class ZdataCandidateStore : public CandidateStore {
 public:
  explicit ZdataCandidateStore(Workspace w) : s_(w) {}
  double Store(int candidate, const PatternSlot& phase, float firstD, std::span<const PatternLine> lines) override;

 private:
  Workspace s_;
};

// Candidate candidateCount + 1 gets the figures of the last match and the texts of slot 1 (cut
// or padded to 8, 20 and 20 characters); its record, with every line's angle at the sample's
// wavelength, goes to "ZDATA.BIN" at zdataEnd + 1, and zdataEnd becomes the file's size. The
// angles are also kept in slot 1. The count is shown at row 18, column 40 (told to `report`).
// When the record cannot be written the failure is reported and the candidate is taken out of
// the table again.
void StoreCandidate(Session& s);
void StoreCandidate(Session& s, SearchReport& report);

}  // namespace tolvar
