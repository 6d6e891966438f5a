/*
 * Three report entry points with empty bodies, which leave the session unchanged.
 */
#include "identify/match_report.h"

namespace tolvar {

void MatchReport(Session&) {}
void MatchReportK(Session&) {}
void PhaseListing(Session&, int, int) {}

}  // namespace tolvar
