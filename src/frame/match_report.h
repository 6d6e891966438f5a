// The match reports written on the text screen: a standard's lines against the sample's, as
// measured and scaled by K, and the listing of a phase with its three strongest lines.
#pragma once

namespace tolvar {

struct Session;

// Matches slot 1 against slot 2 as MatchPhase does (always with a new K) and lists every line.
void MatchReport(Session& s);
// Lists the last match of slot 1 against slot 2 with the sample intensities scaled by its K.
void MatchReportK(Session& s);
// Lists each slot from first to last that has lines.
void PhaseListing(Session& s, int first, int last);

}  // namespace tolvar
