/*
 * Moves the visible page and the bar through the list by arithmetic alone, without drawing. The
 * page moves return false when there is nowhere to go and leave currentSn and barRow to the
 * caller, while the bar moves change these two together within the page.
 */
#include "identify/candidate_page.h"

#include <algorithm>

namespace tolvar {

namespace {

bool OnFirstPage(const CandidatePage& page) { return page.pageFirst <= 1; }

}  // namespace

void GoToFirstPage(CandidatePage& page, int count) {
  page.pageFirst = 1;
  // An empty list gives pageFirst 1 and pageLast 0.
  page.pageLast = std::min(PageSize, std::max(count, 0));
}

bool PageUp(CandidatePage& page, int count) {
  if (OnFirstPage(page)) return false;
  // Taken from the old pageLast, so it must come first: with a PageSize of 10, page 16..25 becomes
  // 6..15.
  page.pageFirst = page.pageLast - 2 * PageSize + 1;
  page.pageLast = std::max(page.pageLast - PageSize, PageSize);
  page.pageFirst = std::max(page.pageFirst, 1);
  page.pageLast = std::min(page.pageLast, count);
  return true;
}

bool PageDown(CandidatePage& page, int count) {
  if (page.pageLast == count) return false;
  page.pageFirst = page.pageLast + 1;
  page.pageLast = std::min(page.pageLast + PageSize, count);
  // A page of a single row is filled up from above: with a PageSize of 10 and 21 candidates,
  // 11..20 is followed by 12..21, not 21..21.
  if (page.pageFirst >= count) page.pageFirst = count - PageSize + 1;
  page.pageFirst = std::max(page.pageFirst, 1);
  return true;
}

bool PageHome(CandidatePage& page, int count) {
  if (OnFirstPage(page)) return false;
  GoToFirstPage(page, count);
  return true;
}

bool PageEnd(CandidatePage& page, int count) {
  if (page.pageLast == count) return false;
  page.pageLast = count;
  page.pageFirst = std::max(count - PageSize + 1, 1);
  return true;
}

void BarUp(CandidatePage& page, int& currentSn) {
  currentSn = std::max({currentSn - 1, page.pageFirst, 1});
  page.barRow = std::max(page.barRow - 1, FirstListRow);
}

void BarDown(CandidatePage& page, int& currentSn) {
  ++currentSn;
  ++page.barRow;
  // Past the end of the page both steps are undone, so bar and number stay in line.
  if (currentSn > page.pageLast) {
    --currentSn;
    --page.barRow;
  }
  page.barRow = std::min(page.barRow, page.pageLast + FirstListRow - 1);
}

}  // namespace tolvar
