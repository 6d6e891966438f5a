// The page of the candidate table the candidate screen shows, and its highlight bar.
#pragma once

namespace tolvar {

inline constexpr int PageSize = 10;
inline constexpr int FirstListRow = 4;  // the screen row of a page's first candidate

// Candidates pageFirst..pageLast (table positions) stand on rows 4 to 13; the bar is on barRow.
struct CandidatePage {
  int pageFirst = 1;
  int pageLast = 0;
  int barRow = FirstListRow;
};

// The first page of a table of `count` candidates.
void GoToFirstPage(CandidatePage& page, int count);

// The page keys. Each returns false, leaving the page, when the key is ignored there.
bool PageUp(CandidatePage& page, int count);
bool PageDown(CandidatePage& page, int count);
bool PageHome(CandidatePage& page, int count);
bool PageEnd(CandidatePage& page, int count);

// The bar one row up or down within the page; currentSn follows it. The bar never leaves the page.
void BarUp(CandidatePage& page, int& currentSn);
void BarDown(CandidatePage& page, int& currentSn);

}  // namespace tolvar
