// Session forms of functions that take only the part of the platform they use, kept for the
// callers that still hand over the whole session.
#include "frame/match_report.h"
#include "frame/move_list_bar.h"
#include "frame/session.h"
#include "frame/start_up.h"

namespace tolvar {

void StartUp(Session& s) { StartUp(s.console, s.state); }

void MatchReportK(Session& s) { ScaledMatchReport(s.console, s.state); }

void MoveListBar(Session& s, ListBarPosition& pos, int firstRowOffset, int itemCount, int col, int width, Key& key,
                 int paper, int barColour, int textColour, const ItemTable& items) {
  MoveListBar(s.console, pos, firstRowOffset, itemCount, col, width, key, paper, barColour, textColour, items);
}

}  // namespace tolvar
