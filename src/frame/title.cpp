#include "frame/title.h"

#include "data/parameter_reset.h"

namespace tolvar {

void ResetIdentificationState(SessionState& st) {
  st.dbExhausted = false;
  st.autoSaveParameters = false;
  st.lastFileError = 0;
  st.maxUsedCandidatesWorking = st.CandidateCapacity;
}

void ShowTitle(Session& s) {
  s.console.Locate(1, 1);
  s.console.Color(10, 12);
  s.console.Print(TitleText);
  s.console.Color(15, 0);
  if (!s.state.parametersAdapted) {
    resetParameters(s.state);
    ResetIdentificationState(s.state);
  }
}

}  // namespace tolvar
