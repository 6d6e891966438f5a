/*
 * Names, records and deletes the working files of a run, sparing those the user gave as input.
 */
#include "frame/working_files.h"

#include <algorithm>
#include <vector>

#include "data/replace_extension.h"
#include "data/slot_table.h"
#include "frame/file_errors.h"
#include "frame/session.h"
#include "frame/user_inputs.h"
#include "frame/workspace.h"

namespace tolvar {

std::string SampleWorkingFile(const SessionState& st, std::string_view extension) {
  return ReplaceExtension(st.slots[SampleSlot].fileName, extension);
}

bool MayUseWorkingFile(Workspace w, std::string_view name) { return !IsUserInput(w, name); }

void NoteWorkingFile(SessionState& st, std::string_view name) {
  if (std::find(st.workingFiles.begin(), st.workingFiles.end(), name) == st.workingFiles.end())
    st.workingFiles.emplace_back(name);
}

void RemoveWorkingFiles(Session& s) {
  // Closed first, since some platforms refuse to delete an open file.
  s.CloseAllFiles();
  // Two names derive from the sample's present file name, so this must run before another sample
  // replaces it.
  std::vector<std::string> names = {SampleWorkingFile(s.state, ".CAN"), "TOLVAR.CON", "ZDATA.BIN",
                                    SampleWorkingFile(s.state, ".DB1")};
  names.insert(names.end(), s.state.workingFiles.begin(), s.state.workingFiles.end());
  ProtectFiles(s, FileRule::Quiet);
  for (const std::string& name : names) {
    if (MayUseWorkingFile(s, name)) FileStep(s, [&] { return s.files.Delete(name); });
  }
  UnprotectFiles(s);
  // Cleared whatever the deletions returned, so a file that could not be deleted is not tried
  // again from this list.
  s.state.workingFiles.clear();
}

}  // namespace tolvar
