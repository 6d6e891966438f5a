/*
 * Exercises the page and bar arithmetic alone, with no session or screen. A page holds its first
 * and last table positions and the screen row of the bar; the key functions change it in place,
 * and the page keys also return whether they acted.
 */
#include "identify/candidate_page.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

struct PageCase {
  const char* name;
  int count;
  CandidatePage from;
  bool (*key)(CandidatePage&, int);
  bool acted;
  int first, last;
};

TEST(CandidatePage, PageKeys) {
  // A page holds ten rows. From 11 to 20, PgDn gives the short page 21 to 25 with 25 rows, but
  // with 21 it falls back to 12 to 21 instead of showing one row.
  const PageCase cases[] = {
      {"PgDn with 11", 11, {1, 10, 4}, PageDown, true, 2, 11},
      {"PgUp back with 11", 11, {2, 11, 4}, PageUp, true, 1, 10},
      {"PgDn on the last page", 11, {2, 11, 4}, PageDown, false, 2, 11},
      {"PgUp on the first page", 11, {1, 10, 4}, PageUp, false, 1, 10},
      {"PgDn to a short last page", 25, {11, 20, 4}, PageDown, true, 21, 25},
      {"PgUp from a short last page", 25, {21, 25, 4}, PageUp, true, 6, 15},
      {"PgDn that would start on the last", 21, {11, 20, 4}, PageDown, true, 12, 21},
      {"End", 25, {1, 10, 4}, PageEnd, true, 16, 25},
      {"End on the last page", 25, {16, 25, 4}, PageEnd, false, 16, 25},
      {"Home", 25, {16, 25, 4}, PageHome, true, 1, 10},
      {"Home on the first page", 25, {1, 10, 4}, PageHome, false, 1, 10},
      {"PgDn with fewer than a page", 4, {1, 4, 4}, PageDown, false, 1, 4},
      {"PgDn on an empty table", 0, {1, 0, 4}, PageDown, false, 1, 0},
  };
  for (const PageCase& c : cases) {
    SCOPED_TRACE(c.name);
    CandidatePage page = c.from;
    EXPECT_EQ(c.key(page, c.count), c.acted);
    EXPECT_EQ(page.pageFirst, c.first);
    EXPECT_EQ(page.pageLast, c.last);
  }
}

TEST(CandidatePage, TheBarStaysOnItsPage) {
  CandidatePage page{2, 11, 4};
  int sn = 2;
  BarUp(page, sn);  // on the page's first row
  EXPECT_EQ(sn, 2);
  EXPECT_EQ(page.barRow, 4);
  // Twelve presses exceed the nine steps from 2 to 11, so the bar must stop on row 4 + 9 = 13.
  for (int i = 0; i < 12; ++i) BarDown(page, sn);
  EXPECT_EQ(sn, 11);
  EXPECT_EQ(page.barRow, 13);
  BarUp(page, sn);
  EXPECT_EQ(sn, 10);
  EXPECT_EQ(page.barRow, 12);

  CandidatePage shortPage{1, 3, 4};
  sn = 3;
  // Position 3 of a page starting at 1 lies on row 4 + 2 = 6.
  shortPage.barRow = 6;
  BarDown(shortPage, sn);
  EXPECT_EQ(sn, 3);
  EXPECT_EQ(shortPage.barRow, 6);
}

}  // namespace
}  // namespace tolvar
