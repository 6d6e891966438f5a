/*
 * Prepares the session for the chosen procedure and starts it. The screens are hooked into the
 * state as callbacks, which the procedures call from there, so the hooks must be set before either
 * procedure runs.
 */
#include "identify/identification_procedures.h"

#include "frame/match_report.h"
#include "frame/session.h"
#include "identify/match_graph.h"
#include "identify/quantify_screen.h"
#include "identify/sm_table_plot.h"

namespace tolvar {

void RunIdentificationProcedure(Session& s, int choice) {
  SessionState& st = s.state;
  st.procedureChoice = choice;
  st.dbExhausted = choice == ManualIdentification;  // the manual procedure never searches
  st.startIdentification = StartIdentification;
  st.acceptanceReport = MatchReportK;
  st.identificationScreens.matchGraph = MatchGraph;
  st.identificationScreens.smTablePlot = showSmPlot;
  st.identificationScreens.quantify = quantify;
  st.identificationScreens.screenProcedure = ScreenProcedure;
  // Any choice other than the three leaves the hooks set but runs nothing.
  if (choice == FullyAutomaticIdentification) {
    FullyAutomaticProcedure(s);
  } else if (choice == ManualIdentification || choice == SemiAutomaticIdentification) {
    ScreenProcedure(s);
  }
}

}  // namespace tolvar
