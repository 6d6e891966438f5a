/*
 * Runs the whole candidate screen on key scripts and compares the console text, the colours and
 * the session state it leaves. Each test fills the session's table first, then calls Screen, which
 * returns false when the keys ran out while the screen was still waiting and true when the screen
 * ended by itself. Checks after a false result therefore see the screen as it stood at its last
 * wait. Expected colours are foreground and background numbers per cell.
 */
#include "identify/candidate_screen.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "candidate_screen_fixture.h"
#include "identify/accept_phase.h"

namespace tolvar {
namespace {

using testing::CandidateScreenTest;
using testing::ElevenRows;

// Both ends are included, as with the first and last of a page; a last below first gives an empty
// list.
std::vector<int> Range(int first, int last) {
  std::vector<int> out;
  for (int i = first; i <= last; ++i) out.push_back(i);
  return out;
}

TEST_F(CandidateScreenTest, DrawsTheTableTheHeaderAndTheBarsBeforeAnyPhaseIsFound) {
  st.dbExhausted = false;
  // Set beforehand so that the check below proves the screen clears it.
  st.continueFromFound = true;
  st.phasesSearched = 120;
  st.phasesMatched = 80;
  st.searchTime = 3;
  st.candidateTotal = 14;
  // The header takes its number of remaining lines, 9, from this slot.
  st.slots[2].count = 9;
  // The iSf% column shows 100 / K: K = 2 gives 50.0 here, and K = 4 gives 25.0 in the second row.
  Candidate quartz = Row("33-1161*", 12.5f, 2);
  quartz.rPct = 10.4f;
  quartz.mdDel = 0.0123f;
  quartz.mat = 5;
  quartz.mis = 2;
  quartz.s3hp = 15;
  quartz.title = FixedWidth("QUARTZ / SI O2", CandidateTitleWidth);
  SetRows({quartz, Row("05-0664", 3.25f, 4)});

  EXPECT_FALSE(Screen(""));
  EXPECT_FALSE(st.continueFromFound);
  EXPECT_EQ(st.currentSn, 1);
  EXPECT_TRUE(console.CursorVisible());

  EXPECT_EQ(Text(1, 1, 63), " 120 Phases Searched  80 Matched in an elapsed time of  3 Sec. ");
  ExpectColours(1, 1, 62, 15, 1);
  ExpectColours(1, 63, 18, 1, 1);
  EXPECT_EQ(Text(2, 1, 67), "Listed Candidates  2  Out of  14  ,  Number of Remaining Lines = 9 ");
  ExpectColours(2, 1, 67, 10, 12);
  ExpectColours(2, 68, 13, 4, 4);
  EXPECT_EQ(console.RowText(3), " SN Agreement  iSf%   R%   mD-del  Mat  mIs  3hp   PhaseID  Formula and Name    ");
  ExpectColours(3, 1, 80, 15, 1);

  // The highlighted first row keeps the colours of its fields on a grey band.
  EXPECT_EQ(Text(4, 1, 74), "  1    12.500  50.0  10.4  0.0123   5    2   123   33-1161* QUARTZ / SI O2");
  // Each piece is first column, length and foreground. They join without a gap, from column 1 to
  // 49 + 26 - 1 = 74, and the check after the loop covers the blank rest up to 80.
  const int pieces[][3] = {{1, 3, 15},  {4, 10, 10}, {14, 6, 6}, {20, 6, 14}, {26, 8, 13},
                           {34, 4, 11}, {38, 5, 12}, {43, 6, 9}, {49, 26, 10}};
  for (const auto& p : pieces) ExpectColours(4, p[0], p[1], p[2], 7);
  ExpectColours(4, 75, 6, 7, 7);
  EXPECT_EQ(Text(5, 1, 22), "  2     3.250  25.0   ");
  ExpectColours(5, 1, 3, 15, 0);
  ExpectColours(5, 4, 10, 10, 0);

  EXPECT_EQ(Text(14, 1, 47), std::string("       This is TOLVAR program 1998") + std::string(13, ' '));
  ExpectColours(14, 1, 47, 0, 3);
  EXPECT_EQ(Text(14, 48, 19), "SN of found Phases:");
  ExpectColours(14, 48, 19, 12, 1);
  ExpectColours(14, 67, 14, 0, 3);
  EXPECT_EQ(Text(15, 1, 47), "The DataBase has NOT been Searched to the END. ");
  ExpectColours(15, 1, 47, 4, 15);
  ExpectColours(23, 1, 80, 7, 7);
  ExpectColours(24, 1, 80, 7, 7);

  struct BarText {
    int row, col;
    const char* key;
    const char* label;
  };
  const BarText bars[] = {{22, 1, "Ins", ""},
                          {22, 6, "Del", ""},
                          {22, 11, "F1", "Identify"},
                          {22, 23, "F2", "Quantify"},
                          {22, 35, "F3", "Conclude"},
                          {22, 47, "F4", "Restore"},
                          {22, 58, "F5", "sort Down"},
                          {22, 71, "F6", "sort Up "},
                          {25, 1, "F7", "match 1"},
                          {25, 12, "F8", "match 2"},
                          {25, 23, "F9", "match Graph"},
                          {25, 38, "F10", "N match"},
                          {25, 50, "P ", "Parameters"},
                          {25, 64, "S ", "Search"},
                          {25, 74, "Esc", "Exit"}};
  // A label starts right after its key, so the key's length sets where the colours change: F10 at
  // column 38 has its label from 41. Ins and Del have an empty label, so only their key cells are
  // checked.
  for (const BarText& b : bars) {
    const int keyLength = static_cast<int>(std::string(b.key).size());
    const int labelLength = static_cast<int>(std::string(b.label).size());
    EXPECT_EQ(Text(b.row, b.col, keyLength + labelLength), std::string(b.key) + b.label);
    ExpectColours(b.row, b.col, keyLength, 0, 3);
    ExpectColours(b.row, b.col + keyLength, labelLength, 15, 1);
  }
}

TEST_F(CandidateScreenTest, WithFoundPhasesTheHeaderShowsTheRemainingLinesAndTheListTheFoundPhases) {
  ThreePhaseSample();
  // Each accepted phase takes its three lines out of the nine, so the three lines of P3 remain.
  AcceptById("P1", AcceptDelete);
  AcceptById("P2", AcceptSubtract);
  st.dbExhausted = false;

  EXPECT_FALSE(Screen(""));
  EXPECT_EQ(Text(1, 1, 76), "Remaining Lines      = 3    ,  Unassigned Lines = 3   ,  Residual Lines = 0 ");
  ExpectColours(1, 1, 76, 13, 1);
  // The sample's intensities add up to 330 and the lines of P3 to 22.5 + 17.5 + 10 = 50, and 50 /
  // 330 is 15.15%.
  EXPECT_EQ(Text(2, 1, 63), "Remaining Intensity% = 15.15  ,  R(all)% = 15.15  ,  R% =  0.00");
  ExpectColours(2, 1, 63, 10, 4);
  ExpectColours(2, 64, 17, 4, 4);
  EXPECT_EQ(Text(15, 1, 47), "The DataBase has NOT been Searched to the END. ");
  EXPECT_EQ(Text(15, 48, 33), " 1  P1       P1 TITLE            ");
  ExpectColours(15, 48, 33, 9, 0);
  EXPECT_EQ(Text(16, 48, 33), " 2  P2       P2 TITLE            ");
  ExpectColours(16, 48, 33, 12, 0);
  EXPECT_EQ(Text(17, 48, 33), std::string(33, ' '));
}

TEST_F(CandidateScreenTest, AnEmptyTableShowsNoRowsAndEnterDoesNothing) {
  // With the data base not read to its end the notice would be due, so its absence below comes
  // from the empty table.
  st.dbExhausted = false;
  EXPECT_FALSE(Screen("<Enter><Down><PgDn>"));
  EXPECT_EQ(Positions(), std::vector<int>{});
  EXPECT_EQ(Text(15, 1, 47), std::string(47, ' '));  // no notice without rows or found phases
  EXPECT_EQ(Text(22, 11, 10), "F1Identify");
}

TEST_F(CandidateScreenTest, PageKeysTurnThePagesOfElevenCandidates) {
  struct Case {
    const char* keys;
    int first, last;
  };
  // Eleven rows make the last page 2 to 11, not a page with row 11 alone. In the last case PgDn
  // puts the bar on 2, the page's first row, and Up cannot take it off the page.
  const Case cases[] = {
      {"", 1, 10},       {"<PgDn>", 2, 11}, {"<PgDn><PgUp>", 1, 10}, {"<PgDn><PgDn>", 2, 11},
      {"<PgUp>", 1, 10}, {"<End>", 2, 11},  {"<End><Home>", 1, 10},  {"<Down><PgDn><Up>", 2, 11},
  };
  SetRows(ElevenRows());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    EXPECT_FALSE(Screen(c.keys));
    EXPECT_EQ(Positions(), Range(c.first, c.last));
    EXPECT_EQ(ShownId(4), "C" + std::to_string(c.first));
    // The bar is on the page's first row.
    EXPECT_EQ(st.currentSn, c.first);
    ExpectColours(4, 76, 5, 7, 7);
    ExpectColours(5, 76, 5, 0, 0);
  }
}

TEST_F(CandidateScreenTest, TheBarMovesWithinThePageAndEnterChoosesItsCandidate) {
  struct Case {
    const char* keys;
    int sn;
    int row;
  };
  // In the last case the bar starts on 2 after PgDn, and the Downs beyond the page's end leave it
  // on 11, screen row 13.
  const Case cases[] = {
      {"<Up>", 1, 4},
      {"<Down><Down>", 3, 6},
      {"<Down><Down><Up>", 2, 5},
      {"<PgDn><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down><Down>", 11, 13},
  };
  SetRows(ElevenRows());
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The bar must start on 1 in each run although the session is kept: if it went on from 3, the
    // third case would end on 4 instead of 2.
    EXPECT_FALSE(Screen(c.keys));
    EXPECT_EQ(st.currentSn, c.sn);
    // Column 80 lies beyond the row's text, so its background shows the bar alone; exactly one row
    // may have it.
    for (int row = 4; row <= 13; ++row) EXPECT_EQ(console.At(row, 80).bg, row == c.row ? 7 : 0) << row;
  }
  // Enter ends the screen, hence true, and currentSn carries the choice to the caller.
  EXPECT_TRUE(Screen("<Down><Down><Enter>"));
  EXPECT_EQ(st.currentSn, 3);
}

TEST_F(CandidateScreenTest, WithSevenFoundPhasesEnterOnlySaysSo) {
  SetRows(ElevenRows());
  for (int k = 1; k <= MaxSelectable; ++k) st.foundPhases[k].phaseId = "F" + std::to_string(k);
  st.foundPhases.n = MaxSelectable;
  // False shows that Enter did not leave the screen: with the found list full the choice is
  // refused, and the bar stays on 2.
  EXPECT_FALSE(Screen("<Down><Enter>"));
  EXPECT_EQ(Text(16, 1, 47), "No more than  7  phases can be selected        ");
  ExpectColours(16, 1, 47, 14, 4);
  EXPECT_EQ(st.currentSn, 2);
  ExpectColours(5, 76, 5, 7, 7);
  // The seventh found phase is shown in white.
  EXPECT_EQ(console.At(21, 49).fg, 15);
}

TEST_F(CandidateScreenTest, SortsByTheChosenColumn) {
  struct Case {
    const char* keys;
    std::vector<std::string> order;
  };
  // The K values 2, 0.5 and 4 mean iSf% of 50, 200 and 25 for A, B and C, so iSf% down gives B, A,
  // C. Seven Lefts reach the same column as one Right, because the choice wraps round the eight
  // columns. Esc and Tab leave the order untouched even after a column was picked.
  const Case cases[] = {
      {"<F5><Enter>", {"B", "C", "A"}},         // AG FOM, largest first
      {"<F5>s<Enter>", {"B", "A", "C"}},        // iSf% down: the smallest K first
      {"<F6><Right><Enter>", {"C", "A", "B"}},  // iSf% up: the largest K first
      {"<F6><Left><Left><Left><Left><Left><Left><Enter>", {"C", "A", "B"}},
      {"<F5>SX<Enter>", {"B", "C", "A"}},  // another key goes back to Agreement
      {"<F5>S<Esc>", {"A", "B", "C"}},
      {"<F6>S<Tab>", {"A", "B", "C"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.keys);
    // The rows are set afresh for each case, so that an earlier sort cannot pass for the result of
    // this one or spoil the cases that expect no sort.
    SetRows({Row("A", 5, 2), Row("B", 9, 0.5f), Row("C", 7, 4)});
    EXPECT_FALSE(Screen(c.keys));
    EXPECT_EQ((std::vector<std::string>{ShownId(4), ShownId(5), ShownId(6)}), c.order);
  }
}

TEST_F(CandidateScreenTest, TheColumnChooserShowsTheChosenHeaderAndTheCommand) {
  SetRows({Row("A", 5, 2), Row("B", 9, 0.5f)});
  // The keys run out inside the chooser, so the checks see it still open. Two Rights go from
  // Agreement over iSf% to R%.
  EXPECT_FALSE(Screen("<F5><Right><Right>"));
  EXPECT_EQ(Text(3, 23, 2), "R%");
  ExpectColours(3, 23, 2, 31, 4);
  // The headers passed on the way must have their normal colours back, or several columns would
  // look chosen.
  ExpectColours(3, 16, 4, 15, 1);
  ExpectColours(3, 5, 9, 15, 1);
  EXPECT_EQ(Text(22, 60, 9), "sort Down");
  ExpectColours(22, 60, 9, 31, 4);
  // A character key picks a column directly: 3 goes to 3hp without passing the others.
  EXPECT_FALSE(Screen("<F6>3"));
  ExpectColours(3, 46, 3, 31, 4);
  ExpectColours(22, 73, 8, 31, 4);
}

}  // namespace
}  // namespace tolvar
