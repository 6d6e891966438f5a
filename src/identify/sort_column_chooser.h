// Choosing the column the candidate table is sorted by, and sorting by it.
#pragma once

namespace tolvar {

struct Session;
struct SessionState;

// Sort columns 1 to 7: "Agreement", "iSf%", "R%", "mD-del", "Mat", "mIs", "3hp".
inline constexpr int SortColumnCount = 7;

// Shows the chosen header in 31 on 4, starting with "Agreement": Right and Left step through the
// columns (cycling), A, S, R, D, M, I and 3 choose one directly, any other key goes back to
// "Agreement". Returns the column chosen with Enter, or 0 when Tab or Esc cancelled.
int ChooseSortColumn(Session& s);

// Sorts the whole table by the column: "sort Down" (down) or "sort Up ". Down puts the largest
// values first, except for "iSf%", whose largest ISF% is the smallest K.
void SortCandidates(SessionState& st, int sortColumn, bool down);

}  // namespace tolvar
