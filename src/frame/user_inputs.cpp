/*
 * Keeps the list of files named as input, trimming blanks both when noting and when asking.
 */
#include "frame/user_inputs.h"

#include <algorithm>
#include <string>

#include "data/trim_blanks.h"
#include "frame/workspace.h"

namespace tolvar {

void NoteUserInput(SessionState& st, std::string_view name) {
  name = TrimBlanks(name);
  if (name.empty()) return;
  // Compares spellings only, so one file may be listed under two names; SameFile settles that on
  // lookup.
  if (std::find(st.userInputs.begin(), st.userInputs.end(), name) != st.userInputs.end()) return;
  st.userInputs.emplace_back(name);
}

bool IsUserInput(Workspace s, std::string_view name) {
  name = TrimBlanks(name);
  if (name.empty()) return false;
  return std::any_of(s.state.userInputs.begin(), s.state.userInputs.end(),
                     [&](const std::string& input) { return s.files.SameFile(input, name); });
}

}  // namespace tolvar
