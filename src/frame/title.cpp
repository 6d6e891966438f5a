#include "frame/title.h"

#include "data/parameter_reset.h"
#include "frame/session.h"

namespace tolvar {

void ResetIdentificationState(SessionState& st) {
  st.dbExhausted = false;
  st.autoSaveParameters = false;
  st.lastFileError = 0;
  st.maxUsedCandidatesWorking = st.CandidateCapacity;
  st.candidateCount = 0;
  st.foundPhases.n = 0;
  st.savedFoundIds.clear();
  st.nMatch = 0;
  st.showSmTableRequest = 0;
  st.zdataEnd = 0;
  st.phasesSearched = st.candidateTotal = 0;
  st.phasesMatched = st.searchTime = 0;
  st.remainingIntensity = st.rAll = st.rAssigned = 1;
  st.searchMarker.clear();
  st.continueFromFound = st.escPressed = false;
  st.passStart = st.firstD = st.problemTime = 0;
  st.sampleElementList.clear();
  st.database.Close();
  st.currentSn = 0;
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
