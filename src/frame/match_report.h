// The match reports written on the text screen: a standard's lines against the sample's, as
// measured and scaled by K, and the listing of a phase with its three strongest lines.
#pragma once

namespace tolvar {

class Console;
struct Session;
struct SessionState;

// Matches slot 1 against slot 2 as MatchPhase does (always with a new K) and lists every line.
void MatchReport(Console& console, SessionState& st);
// Lists the last match of slot 1 against slot 2 with the sample intensities scaled by its K.
void ScaledMatchReport(Console& console, SessionState& st);
// The same on the session's console and state: the form the acceptance report hook holds
// (frame/session_overloads.cpp).
void MatchReportK(Session& s);
// Lists each slot from first to last that has lines.
void PhaseListing(Console& console, const SessionState& st, int first, int last);

}  // namespace tolvar
