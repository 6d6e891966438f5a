// The commands of the candidate screen's two bars.
#pragma once

#include "identify/candidate_command_bars.h"
#include "identify/candidate_page.h"

namespace tolvar {

struct Session;

// What the screen does after a command.
enum class CommandEnd {
  Redraw,          // the whole screen again, on the same page
  FirstPage,       // the whole screen again, on the first page
  HeadersBarsBar,  // only the column headers, both bars and the highlighted candidate
  Nothing,         // the screen stays as the command left it
  EndScreen,       // the screen ends; currentSn tells the procedure why
};

// Runs one command on the table as the page shows it. The caller has cleared the message row.
CommandEnd RunCandidateCommand(Session& s, CandidateCommand command, const CandidatePage& page);

}  // namespace tolvar
