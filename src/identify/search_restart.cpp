#include "identify/search_restart.h"

#include <algorithm>

#include "data/slot_table.h"
#include "files/found_phases_file.h"
#include "frame/file_errors.h"
#include "frame/session.h"

namespace tolvar {

void CarryFoundPhases(Session& s) {
  SessionState& st = s.state;
  SaveFoundPhases(s);
  st.continueFromFound = true;
  const int n = std::clamp(st.foundPhases.n, 0, MaxSelectable);
  st.phasesSearched -= n;
  st.candidateTotal -= n;
  st.foundPhases.n = 0;
  // No phase is found any more: the whole sample remains, as the threshold of the automatic
  // identification must know.
  st.remainingIntensity = st.rAll = st.rAssigned = 1;
}

void RestartSearch(Session& s) {
  SessionState& st = s.state;
  CarryFoundPhases(s);
  st.dbExhausted = false;
  st.searchMarker.assign(1, '0');  // the setup has run
  ProtectFiles(s, FileRule::Report);
  const std::string& database = st.slots[StandardSlot].fileName;
  FileStep(s, {database, "", ""}, [&] { return st.database.Open(s.files, database); });
  UnprotectFiles(s);
  st.showSmTableRequest = 2;
  if (st.identificationScreens.screenProcedure) st.identificationScreens.screenProcedure(s);
}

}  // namespace tolvar
