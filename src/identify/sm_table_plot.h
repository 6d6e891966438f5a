// The S-M table plot: the measured pattern, the stacked contributions of the found phases and the
// lines they leave unexplained, in three panels.
#pragma once

namespace tolvar {

struct Session;

// Shows the plot of the found phases (row 0 the measured pattern) and slots 5 (unassigned lines)
// and 6 (residual lines) with the statistics of the remaining lines; sets showSmTableRequest to 1
// when the user asks for the S-M table. Leaves the console in graphics mode.
void showSmPlot(Session& s);

}  // namespace tolvar
