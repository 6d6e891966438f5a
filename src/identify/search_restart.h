// Going on with the data base search from the candidate screen: the found phases carried into
// the next pass, and the new search of the whole data base.
#pragma once

namespace tolvar {

struct Session;

// The found phases are saved to "TOLVAR.CON" for the next pass to read first (continueFromFound),
// taken off phasesSearched and candidateTotal (that pass counts them again), the found list is
// emptied and the remaining-lines figures are those of the whole sample again (1).
void CarryFoundPhases(Session& s);

// A new search of the whole data base (an empty PhaseID typed for Ins): the found phases are
// carried as above, the data base is opened again from its beginning, and the procedure runs
// again through the screenProcedure hook, searching at once (showSmTableRequest 2). No setup
// runs: the search marker says it has.
void RestartSearch(Session& s);

}  // namespace tolvar
