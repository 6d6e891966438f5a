// The three identification procedures started from the identification-type menu: manual,
// semi-automatic (both around the candidate screen) and fully automatic.
#pragma once

namespace tolvar {

struct Session;

inline constexpr int ManualIdentification = 1;
inline constexpr int SemiAutomaticIdentification = 2;
inline constexpr int FullyAutomaticIdentification = 3;

// The setup with its screens: the sample and the standards data base chosen on the input data
// screen (a typed sample entered line by line and written to its file), then the parameters
// screen between the first and the second reading of the sample.
void StartIdentification(Session& s);

// Asked before a candidate that is already a found phase is tested again. True: test it.
// A phase not found yet is tested without a question.
bool TestChosenPhase(Session& s);

// The manual and semi-automatic procedure: searches (unless manual or showSmTableRequest is 1),
// then shows the candidate screen until it is left, testing the candidate chosen with Enter on
// the match graph and accepting it as the graph decides.
void ScreenProcedure(Session& s);

// The fully automatic procedure: the search passes with their automatic acceptances, the final
// screen, then the quantification screen (and the candidate screen when that asks for it).
void FullyAutomaticProcedure(Session& s);

// Runs procedure `choice` (1 to 3) with the screens of an identification hooked in; "ZDATA.BIN"
// is open already.
void RunIdentificationProcedure(Session& s, int choice);

}  // namespace tolvar
