/*
 * Adds the candidates of the current table to the end of the sample's data base, one phase record
 * each, with the line data found through the candidate's stored position in the binary working
 * file. The first step that fails ends the loop, and a file not closed successfully is abandoned.
 */
#include "files/candidate_base.h"

#include <algorithm>

#include "data/zdata_record.h"
#include "files/zdata_phase_record.h"
#include "frame/file_errors.h"
#include "frame/working_files.h"
#include "frame/workspace.h"

namespace tolvar {

namespace {

// Only the saved id is padded here; phaseId must come already padded to CandidateIdWidth, or equal
// ids would not match.
bool WasSavedFound(const SessionState& st, const std::string& phaseId) {
  return std::any_of(st.savedFoundIds.begin(), st.savedFoundIds.end(), [&](const std::string& saved) {
    return FixedWidth(saved, CandidateIdWidth) == phaseId;
  });
}

}  // namespace

void AppendCandidateBase(Workspace s) {
  SessionState& st = s.state;
  const std::string name = SampleWorkingFile(st, ".DB1");
  if (!MayUseWorkingFile(s, name)) return;
  NoteWorkingFile(st, name);
  // Candidates start at entry 1, so a table of 5 entries holds 4: a count of 9 becomes 4 and a
  // negative one 0.
  int held = st.candidates.empty() ? 0 : static_cast<int>(st.candidates.size()) - 1;
  int count = std::clamp(st.candidateCount, 0, held);

  ProtectFiles(s, FileRule::Report);
  OutputFile file;
  bool ok = FileStep(s, {name, "", ""}, [&] { return file.Open(s.files, name, OutputFile::Mode::Append); });
  for (int i = 1; ok && i <= count; ++i) {
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    std::string id = FixedWidth(c.phaseId, CandidateIdWidth);
    if (WasSavedFound(st, id)) continue;
    ok = CopyZdataRecord(s, file, id, FixedWidth(c.elements, CandidateElementsWidth),
                         FixedWidth(c.title, CandidateTitleWidth), ZdataPosition(c.zdataPos));
  }
  if (ok) ok = FileStep(s, {name, "", ""}, [&] { return file.Close(); });
  if (!ok) file.Abandon();
  UnprotectFiles(s);
}

}  // namespace tolvar
