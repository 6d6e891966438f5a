// The two command bars of the candidate screen (rows 22 and 25) and the keys of their commands.
#pragma once

#include "platform/key.h"

namespace tolvar {

struct Session;

enum class CandidateCommand {
  None,
  Insert,
  Delete,
  Identify,
  Quantify,
  Conclude,
  Restore,
  SortDown,
  SortUp,
  Match1,
  Match2,
  MatchGraph,
  NMatch,
  Parameters,
  Search,
  Exit,
};

// Each command's key text in 0 on 3 followed by its label in 15 on 1.
void DrawCommandBars(Session& s);

// The command's label again in 31 on 4 while the command runs.
void HighlightCommandLabel(Session& s, CandidateCommand command);

// The command a key gives (its function key, Ins, Del, Esc, or its letter in either case).
CandidateCommand CommandOfKey(Key key);

}  // namespace tolvar
