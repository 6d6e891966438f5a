// Accepting the phase of the last match as present: it joins the found phases and its matched
// lines leave the remaining sample lines.
#pragma once

namespace tolvar {

struct Session;
struct SessionState;

inline constexpr int AcceptSubtract = 1;  // the excess intensity of a matched line stays
inline constexpr int AcceptDelete = 2;    // matched lines leave whole

// Accepts the phase now matched in slots 1, 3, 4, 6 and 8 (candidate currentSn) as the next
// found phase with the given mode, runs the acceptanceReport hook (the match report screen),
// takes its lines out of slot 2, refreshes the remaining-lines statistics and matches every
// candidate again. Nothing happens when MaxSelectable phases are found already, or when the
// candidate is a found phase already (tested again after the question of TestChosenPhase).
void AcceptPhase(Session& s, int mode);

// Found phase k has just been matched: with acceptance kind "Subtract" the excess intensities
// are put back (SubtractOverlaps), slot 3 becomes the remaining lines (slot 2), and found phase
// k is stored from the match.
void TakeMatchedLines(SessionState& st, int k);

}  // namespace tolvar
