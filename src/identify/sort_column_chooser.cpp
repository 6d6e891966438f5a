/*
 * Lets the user pick a sort column of the candidate table with the keyboard, and sorts the table
 * by a chosen column. Both functions read kColumns through a 1-based column number, so column n is
 * entry n - 1; 0 means cancelled, and the sort ignores it.
 */
#include "identify/sort_column_chooser.h"

#include <cctype>

#include "frame/session.h"
#include "identify/candidate_screen_layout.h"
#include "identify/sm_table.h"

namespace tolvar {

namespace {

struct SortColumn {
  char letter;
  float Candidate::*key;
  bool downIsDescending;
};

constexpr SortColumn kColumns[SortColumnCount] = {
    {'A', &Candidate::ag, true},    {'S', &Candidate::k, false},  {'R', &Candidate::rPct, true},
    {'D', &Candidate::mdDel, true}, {'M', &Candidate::mat, true}, {'I', &Candidate::mis, true},
    {'3', &Candidate::s3hp, true},
};

// The column a letter chooses, or 0.
int ColumnOfLetter(Key key) {
  // This check must come before toupper, which is only defined for unsigned char values and EOF.
  if (key.extended || key.code < 0 || key.code >= 256) return 0;
  const int c = std::toupper(key.code);
  for (int i = 0; i < SortColumnCount; ++i)
    if (kColumns[i].letter == c) return i + 1;
  return 0;
}

}  // namespace

int ChooseSortColumn(Session& s) {
  int column = 1;
  for (;;) {
    DrawColumnHeaders(s, column);
    const Key key = s.keyboard.Wait();
    if (key == keys::Tab || key == keys::Esc) return 0;
    if (key == keys::Enter) return column;
    // Column is 1-based, so the wrap shifts by one: Right from 7 gives 7 % 7 + 1 = 1, and Left
    // from 1 gives (1 + 5) % 7 + 1 = 7.
    if (key == keys::Right)
      column = column % SortColumnCount + 1;
    else if (key == keys::Left)
      column = (column + SortColumnCount - 2) % SortColumnCount + 1;
    else if (int chosen = ColumnOfLetter(key))
      column = chosen;
    else
      column = 1;
  }
}

void SortCandidates(SessionState& st, int sortColumn, bool down) {
  if (sortColumn < 1 || sortColumn > SortColumnCount) return;
  const SortColumn& c = kColumns[sortColumn - 1];
  // For 'S' the flag is false, so sorting up (false == false) puts the largest K first.
  if (down == c.downIsDescending)
    sortSmTableDescending(st, st.candidateCount, c.key);
  else
    sortSmTableAscending(st, st.candidateCount, c.key);
}

}  // namespace tolvar
