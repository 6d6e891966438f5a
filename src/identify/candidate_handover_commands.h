// The candidate screen's commands that hand over to the identification procedure or to other
// screens: Ins, Search, Identify, Conclude, Quantify and Exit.
#pragma once

#include "identify/candidate_commands.h"

namespace tolvar {

// Ins: once the data base has been searched to its end and while the table has room, a phase read
// by its PhaseID (the phase dialog) joins the table (AddPhaseCandidate); an empty PhaseID starts a
// new search (RestartSearch) and ends the screen with currentSn -1. Otherwise tells why not.
CommandEnd InsertPhaseCommand(Session& s);

// S: ignored once the data base is exhausted. After Y the most probable phases are accepted
// (AutoIdentify), carried into the next pass (CarryFoundPhases), and the screen ends with
// currentSn 0 for the procedure to search on.
CommandEnd SearchCommand(Session& s);

// F3: with found phases, the adiabatic weights and the remaining-lines statistics for the report,
// then the S-M table plot.
CommandEnd ConcludeCommand(Session& s);

// F1: currentSn 0, the automatic identification, then Conclude.
CommandEnd IdentifyCommand(Session& s);

// F2 (only with found phases) and Esc: the quantification screen; the screen is shown again when
// it asks for the S-M table (showSmTableRequest 1), otherwise it ends with currentSn -1.
CommandEnd QuantifyCommand(Session& s, CandidateCommand command);

}  // namespace tolvar
