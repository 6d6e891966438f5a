/*
 * Prints the title line and, as long as the parameters are not adapted, returns the settings and
 * the identification state to their start values.
 */
#include "frame/title.h"

#include "data/parameter_reset.h"
#include "data/session_state.h"
#include "platform/console.h"

namespace tolvar {

void ResetIdentificationState(SessionState& st) {
  st.dbExhausted = false;
  st.autoSaveParameters = false;
  st.lastFileError = 0;
  // Takes the capacity as it stands; at program start MakeWorkLists sets both again afterwards.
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
  // Closed together with the reset of the search counters, so no open data base outlives the
  // search it belonged to.
  st.database.Close();
  st.currentSn = 0;
}

void ShowTitle(Console& console, SessionState& st) {
  console.Locate(1, 1);
  console.Color(10, 12);
  console.Print(TitleText);
  console.Color(15, 0);
  ResetAtTitle(st);
}

void ResetAtTitle(SessionState& st) {
  // One flag guards both resets, so adapted parameters also preserve the found phases and
  // candidates.
  if (!st.parametersAdapted) {
    resetParameters(st);
    ResetIdentificationState(st);
  }
}

}  // namespace tolvar
