/*
 * Replaces the file of found phases in three steps: delete the old one, note the ids, then write a
 * record per phase. With no found phases the result is an empty file and an empty id list.
 */
#include "files/found_phases_file.h"

#include <algorithm>

#include "files/zdata_phase_record.h"
#include "frame/file_errors.h"
#include "frame/workspace.h"

namespace tolvar {

void SaveFoundPhases(Workspace s) {
  SessionState& st = s.state;
  ProtectFiles(s, FileRule::Report);
  const FilePlace place{FoundPhasesFileName, "", ""};
  if (s.files.Exists(FoundPhasesFileName)) FileStep(s, place, [&] { return s.files.Delete(FoundPhasesFileName); });

  int n = std::clamp(st.foundPhases.n, 0, MaxSelectable);
  // The ids are noted before the file is opened, so they stand even when the writing fails;
  // AppendCandidateBase uses them to skip these phases.
  st.savedFoundIds.clear();
  for (int k = 1; k <= n; ++k) st.savedFoundIds.push_back(st.foundPhases[k].phaseId);

  OutputFile file;
  bool ok = FileStep(s, place, [&] { return file.Open(s.files, FoundPhasesFileName, OutputFile::Mode::Create); });
  for (int k = 1; ok && k <= n; ++k) {
    const FoundPhase& phase = st.foundPhases[k];
    ok = CopyZdataRecord(s, file, phase.phaseId, phase.majorElements, phase.formulaAndName, phase.workingFilePosition);
  }
  if (ok) ok = FileStep(s, place, [&] { return file.Close(); });
  if (!ok) file.Abandon();
  UnprotectFiles(s);
}

}  // namespace tolvar
