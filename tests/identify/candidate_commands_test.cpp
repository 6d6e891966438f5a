/*
 * Drives the candidate screen with scripted keys and checks what each command does to the shared
 * state and to the text on the console. Names in angle brackets stand for special keys, and a
 * script that ends inside a dialog leaves its prompt on display for the checks. The tests fill the
 * candidate table or accept phases first, since many commands depend on what has been found and on
 * whether the database is exhausted. Follow-on screens such as the graph or the quantification are
 * replaced by callbacks that record the state they are given.
 */
#include "identify/candidate_commands.h"

#include <gtest/gtest.h>

#include <numeric>
#include <string>
#include <vector>

#include "candidate_screen_fixture.h"
#include "data/identification_screens.h"
#include "files/found_phases_file.h"
#include "identify/accept_phase.h"

namespace tolvar {
namespace {

using testing::CandidateScreenTest;
using testing::Occurrences;
using testing::TestPhase;

// Messages fill columns 1 to 47, so an expected text is padded to that width to show that nothing
// older remains behind it.
std::string Padded(std::string text, std::size_t width = 47) {
  text.resize(width, ' ');
  return text;
}

class CandidateCommandsTest : public CandidateScreenTest {
 protected:
  // The three phases found: the first two with "Delete", the third with "Subtract"; nothing remains.
  void AllThreeFound() {
    // The order of acceptance fixes the numbers in the found list: P1 is 1, P2 is 2 and P3 is 3,
    // and the restore tests pick by these numbers.
    ThreePhaseSample();
    AcceptById("P1", AcceptDelete);
    AcceptById("P2", AcceptDelete);
    AcceptById("P3", AcceptSubtract);
    ASSERT_EQ(st.foundPhases.n, 3);
  }

  // The standards data base the Ins dialog reads from.
  void StandardsFile(const std::vector<TestPhase>& phases) {
    WritePhases("STD.DB", phases);
    st.slots[1].fileName = "STD.DB";
  }

  std::string Downs(int n) {
    std::string keys;
    for (int i = 0; i < n; ++i) keys += "<Down>";
    return keys;
  }
};

TEST_F(CandidateCommandsTest, AFoundPhaseCannotBeDeletedOthersCanAfterYes) {
  SetRows({Row("A", 9), Row("B", 8), Row("C", 7)});
  // The found id is padded to eight characters while the candidate is plain "B", so the command
  // has to recognise the phase in spite of the blanks.
  st.foundPhases[1].phaseId = "B       ";
  st.foundPhases.n = 1;

  EXPECT_FALSE(Screen("<Down><Del>"));
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].seconds, 3);
  EXPECT_EQ(pauses[0].row16.substr(0, 31), "found Phase can not be deleted ");
  EXPECT_EQ(st.candidateCount, 3);
  // Row 5 of the screen shows the second candidate, the one that Down had moved to.
  EXPECT_EQ(ShownId(5), "B");

  // Every call of Screen starts at the first candidate again, hence SN = 1 in the prompt despite
  // the Down of the call before.
  EXPECT_FALSE(Screen("<Del>"));
  EXPECT_EQ(Text(17, 1, 47), Padded("Do you like to delete SN = 1 (Y/N) ?"));
  ExpectColours(17, 1, 36, 15, 4);
  // The prompt is 36 characters long; the other 11 columns of the 47 are painted in the background
  // colour.
  ExpectColours(17, 37, 11, 4, 4);

  EXPECT_FALSE(Screen("<Del>N"));
  EXPECT_EQ(st.candidateCount, 3);
  // Two Downs reach C, the last of the three rows. A small y is accepted like a capital one.
  EXPECT_FALSE(Screen("<Down><Down><Del>y"));
  EXPECT_EQ(st.candidateCount, 2);
  EXPECT_EQ(CandidateIds(), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(Positions(), (std::vector<int>{1, 2}));
}

TEST_F(CandidateCommandsTest, SearchIsSilentOnceTheDataBaseIsExhaustedAndInsRefusedBefore) {
  SetRows({Row("A", 9), Row("B", 8)});
  EXPECT_FALSE(Screen("S"));
  EXPECT_EQ(Text(17, 1, 47), std::string(47, ' '));
  EXPECT_EQ(Text(20, 1, 47), std::string(47, ' '));
  EXPECT_FALSE(st.continueFromFound);
  EXPECT_TRUE(pauses.empty());

  st.dbExhausted = false;
  EXPECT_FALSE(Screen("<Ins>"));
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].row16.substr(0, 40), "  You can not Add any Phases. Unless    ");
  EXPECT_EQ(pauses[0].row17.substr(0, 40), "  you Searched the DataBase to the END. ");
  EXPECT_EQ(st.candidateCount, 2);

  // With the data base not exhausted Search asks first.
  EXPECT_FALSE(Screen("S"));
  EXPECT_EQ(Text(17, 1, 47), " Select the most propable pesent phases, before");
  EXPECT_EQ(Text(18, 1, 47), " you continue the search.                      ");
  ExpectColours(17, 1, 47, 15, 1);
  EXPECT_EQ(Text(20, 1, 47), Padded(" Do you like to continue the Search (Y/N) ? "));
  EXPECT_EQ(Text(25, 66, 6), "Search");
  ExpectColours(25, 66, 6, 31, 4);
  EXPECT_FALSE(Screen("Sn"));
  EXPECT_FALSE(st.continueFromFound);
  EXPECT_EQ(Text(20, 1, 47), std::string(47, ' '));
}

TEST_F(CandidateCommandsTest, InsIsRefusedWhenTheTableIsFull) {
  // The database counts as exhausted here, so the full table is the only ground for refusing.
  SetCapacity(2);
  SetRows({Row("A", 9), Row("B", 8)});
  EXPECT_FALSE(Screen("<Ins>"));
  ASSERT_EQ(pauses.size(), 1u);
  EXPECT_EQ(pauses[0].row16.substr(0, 37), "  You can not Add any Phases. Unless ");
  EXPECT_EQ(pauses[0].row17.substr(0, 37), "  you delete some Phases.            ");
}

TEST_F(CandidateCommandsTest, SearchAcceptsTheBestPhasesAndCarriesThemIntoTheNextPass) {
  ThreePhaseSample();
  // Without this the S key would do nothing, as the test of the silent search shows.
  st.dbExhausted = false;
  st.phasesSearched = 10;
  st.candidateTotal = 10;
  EXPECT_TRUE(Screen("Sy"));
  EXPECT_EQ(st.currentSn, 0);
  EXPECT_TRUE(st.continueFromFound);
  // The found list is emptied and its ids move to savedFoundIds, from which the next pass can take
  // them up.
  EXPECT_EQ(st.foundPhases.n, 0);
  EXPECT_EQ(st.savedFoundIds, (std::vector<std::string>{"P1      ", "P2      ", "P3      "}));
  // Both counters drop by the number of phases carried over: 10 - 3 = 7.
  EXPECT_EQ(st.phasesSearched, 7);
  EXPECT_EQ(st.candidateTotal, 7);
  const std::string saved = ReadWhole(FoundPhasesFileName);
  EXPECT_EQ(Occurrences(saved, "TITLE"), 3);
}

TEST_F(CandidateCommandsTest, InsAddsAPhaseReadByItsPhaseId) {
  ThreePhaseSample();
  StandardsFile({{"P4", "SI O", {{5.0f, 100, 7}, {4.6f, 60, 5}, {4.2f, 40, 3}}}});
  const float sampleLamda = st.slots[2].Lamda;
  // The 1 picks entry by PhaseID in the Ins dialog; the id follows, ended by its own Enter.
  EXPECT_FALSE(Screen("<Ins>1<Enter>P4<Enter>"));
  EXPECT_EQ(st.candidateCount, 4);
  ASSERT_GT(IndexOf("P4"), 0);
  EXPECT_EQ(st.candidates[static_cast<std::size_t>(IndexOf("P4"))].mat, 3);
  // Reading a standard must leave the wavelength of the sample in slot 2 alone.
  EXPECT_EQ(st.slots[2].Lamda, sampleLamda);
  EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 3, 4}));
}

TEST_F(CandidateCommandsTest, InsAsksBeforeAddingAPhaseTheTableHolds) {
  ThreePhaseSample();
  StandardsFile({{"P2", "SI O", {{3.8f, 80, 7}}}});
  EXPECT_FALSE(Screen("<Ins>1<Enter>P2<Enter>"));
  EXPECT_EQ(Text(16, 1, 47), " P2       Already Exist in the S-M Table.      ");
  EXPECT_EQ(Text(19, 1, 47), "      3- Quit.                                 ");
  // The table check belongs to the screen only.
  EXPECT_EQ(st.smTableCheck("P2"), 1);
  // Answering 3 leaves the dialog without adding P2 a second time, so the table stays at three.
  EXPECT_FALSE(Screen("<Ins>1<Enter>P2<Enter>3"));
  EXPECT_EQ(st.candidateCount, 3);
}

TEST_F(CandidateCommandsTest, InsKeepsOutAPhaseWithoutMatchedLines) {
  ThreePhaseSample();
  StandardsFile({{"P5", "SI O", {{9.0f, 100, 7}, {8.0f, 60, 5}}}});
  EXPECT_FALSE(Screen("<Ins>1<Enter>P5<Enter>"));
  ASSERT_EQ(pauses.size(), 1u);
  // Offset 9 in the string is column 10 of the row, and the message is 23 characters long with its
  // blanks.
  EXPECT_EQ(pauses[0].row21.substr(9, 23), " No Matched Line Found ");
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_EQ(st.candidateCount, 3);
}

TEST_F(CandidateCommandsTest, AnEmptyPhaseIdStartsANewSearchWithTheFoundPhases) {
  ThreePhaseSample();
  AcceptById("P1", AcceptDelete);
  StandardsFile({{"P4", "SI O", {{5.0f, 100, 7}}}});
  st.phasesSearched = 10;
  st.candidateTotal = 10;
  struct Seen {
    // Each field starts at a value that the checks below reject, so a callback that never ran
    // cannot pass unnoticed.
    int calls = 0, request = 0, found = -1;
    bool exhausted = true, fromFound = false, databaseOpen = false;
  } seen;
  // The values are taken inside the callback because they describe the state in which the new
  // search begins, which may have changed by the time Screen returns.
  st.identificationScreens.screenProcedure = [&](Session& s) {
    ++seen.calls;
    seen.request = s.state.showSmTableRequest;
    seen.found = s.state.foundPhases.n;
    seen.exhausted = s.state.dbExhausted;
    seen.fromFound = s.state.continueFromFound;
    seen.databaseOpen = s.state.database.IsOpen();
  };
  // A single blank counts as an empty PhaseID.
  EXPECT_TRUE(Screen("<Ins>1<Enter> <Enter>"));
  EXPECT_EQ(st.currentSn, -1);
  EXPECT_EQ(seen.calls, 1);
  EXPECT_EQ(seen.request, 2);
  EXPECT_EQ(seen.found, 0);
  EXPECT_FALSE(seen.exhausted);
  EXPECT_TRUE(seen.fromFound);
  EXPECT_TRUE(seen.databaseOpen);
  EXPECT_EQ(st.searchMarker, "0");
  // One found phase is carried over, so 10 becomes 9.
  EXPECT_EQ(st.phasesSearched, 9);
  EXPECT_EQ(st.candidateTotal, 9);
  EXPECT_EQ(Occurrences(ReadWhole(FoundPhasesFileName), "P1 TITLE"), 1);
}

TEST_F(CandidateCommandsTest, RestoringFoundPhaseTwoOfThreeRebuildsTheOthers) {
  AllThreeFound();
  EXPECT_FALSE(Screen("<F4>2"));
  ASSERT_EQ(st.foundPhases.n, 2);
  EXPECT_EQ(st.foundPhases[1].phaseId, "P1      ");
  // P3 moves up from entry 3 to entry 2, and the list on the screen must close the gap too, with
  // its third row blank.
  EXPECT_EQ(st.foundPhases[2].phaseId, "P3      ");
  EXPECT_FLOAT_EQ(st.foundPhases[2].scaleK, 4);
  EXPECT_EQ(st.slots[2].Count(), 3);  // the lines of P2 are back
  EXPECT_EQ(Text(15, 48, 6), " 1  P1");
  EXPECT_EQ(Text(16, 48, 6), " 2  P3");
  EXPECT_EQ(Text(17, 48, 6), "      ");
  EXPECT_EQ(Text(1, 1, 25), "Remaining Lines      = 3 ");
  EXPECT_EQ(Text(16, 1, 47), std::string(47, ' '));  // "Please Wait" went with the redraw
}

TEST_F(CandidateCommandsTest, RestoreAsksAgainForAnSnOutsideTheListAndRestoresAllWithA) {
  AllThreeFound();
  // Only 1 to 3 are in the list. The script stops at the repeated question, so nothing has been
  // restored yet.
  EXPECT_FALSE(Screen("<F4>5"));
  EXPECT_EQ(Text(16, 1, 47), "SN=  5  is out of the found phases list        ");
  ExpectColours(16, 1, 47, 14, 4);
  EXPECT_EQ(Text(17, 1, 47), " SN to restore found phase OR A to restore All?");
  ExpectColours(17, 1, 47, 15, 4);
  EXPECT_EQ(Text(22, 49, 7), "Restore");
  ExpectColours(22, 49, 7, 31, 4);
  EXPECT_EQ(st.foundPhases.n, 3);

  // The x is no valid answer, and Esc leaves only the dialog: Screen still returns false and all
  // three phases stay found.
  EXPECT_FALSE(Screen("<F4>x<Esc>"));
  EXPECT_EQ(st.foundPhases.n, 3);

  EXPECT_FALSE(Screen("<F4>a"));
  EXPECT_EQ(st.foundPhases.n, 0);
  EXPECT_EQ(st.slots[2].Count(), 9);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 1);
  EXPECT_EQ(Text(2, 1, 18), "Listed Candidates ");
}

TEST_F(CandidateCommandsTest, MatchOneAndTwoShowFiguresAgainstTheWholeSample) {
  ThreePhaseSample();
  AcceptById("P1", AcceptDelete);
  const int p1 = IndexOf("P1");
  ASSERT_EQ(p1, 3);  // nothing of it remains, so it went to the end
  // These figures are saved before the keys are sent, because matching against the whole sample
  // could overwrite them.
  const float storedAg = st.candidates[3].ag;
  const int unassigned = st.slots[5].Count();

  // Two Downs reach P1 in place 3, and 1 writes its figures to row 23. Up goes to place 2, and 2
  // writes that candidate to row 24.
  EXPECT_FALSE(Screen(Downs(2) + "1<Up>2"));
  EXPECT_EQ(Text(23, 1, 3), "  3");
  EXPECT_EQ(Text(23, 34, 4), "   3");  // all three lines match the whole sample
  EXPECT_EQ(Text(23, 52, 11), "P1       P1");
  ExpectColours(23, 1, 68, 0, 7);
  ExpectColours(23, 69, 12, 7, 7);
  EXPECT_EQ(Text(24, 1, 3), "  2");
  EXPECT_EQ(Text(24, 52, 2), ShownId(5));
  ExpectColours(24, 1, 68, 0, 7);
  // The list stays as it was; the remaining lines and their statistics are untouched.
  EXPECT_EQ(st.candidates[3].ag, storedAg);
  EXPECT_EQ(st.slots[2].Count(), 6);
  EXPECT_EQ(st.slots[5].Count(), unassigned);
  EXPECT_EQ(console.At(6, 80).bg, 0);
}

TEST_F(CandidateCommandsTest, TheMatchGraphSeesTheWholeSampleAndItsDecisionIsNotUsed) {
  ThreePhaseSample();
  AcceptById("P1", AcceptDelete);
  int sampleLines = 0, pairs = 0;
  st.identificationScreens.matchGraph = [&](Session& s) {
    // The graph must see all nine lines, although only six remain after P1 was taken out; the six
    // must be back once it closes.
    sampleLines = s.state.slots[2].Count();
    pairs = static_cast<int>(s.state.match.MAT);
    s.console.SetGraphicsMode(true);
    // If this decision were used, a second phase would be accepted and the found count would rise
    // from 1 to 2.
    return MatchSubtract;
  };
  EXPECT_FALSE(Screen(Downs(2) + "g"));
  EXPECT_EQ(sampleLines, 9);
  EXPECT_EQ(pairs, 3);
  EXPECT_FALSE(console.GraphicsMode());
  EXPECT_EQ(st.foundPhases.n, 1);
  EXPECT_EQ(st.slots[2].Count(), 6);
  EXPECT_EQ(Positions(), (std::vector<int>{1, 2, 3}));
}

TEST_F(CandidateCommandsTest, NMatchMatchesTheCandidatesWithTheirStrongestLines) {
  ThreePhaseSample();
  EXPECT_FALSE(Screen("<F10>"));
  EXPECT_EQ(Text(17, 1, 47), Padded(" Input No. of Lines To Be Matched ? "));
  ExpectColours(17, 1, 36, 15, 4);
  EXPECT_EQ(Text(25, 41, 7), "N match");
  ExpectColours(25, 41, 7, 31, 4);

  EXPECT_FALSE(Screen("<F10>2<Enter>"));
  EXPECT_EQ(st.nMatch, 2);
  // Each of the phases has three lines, so a count of 2 shows that the limit was applied to every
  // candidate.
  for (int i = 1; i <= st.candidateCount; ++i) EXPECT_EQ(st.candidates[static_cast<std::size_t>(i)].mat, 2) << i;
}

TEST_F(CandidateCommandsTest, QuantifyNeedsFoundPhasesExitAlwaysQuantifies) {
  ThreePhaseSample();
  int calls = 0;
  int request = 0;
  // request is captured by reference, so the later change to 1 reaches this callback without
  // installing it again.
  st.identificationScreens.quantify = [&](Session& s) {
    ++calls;
    s.state.showSmTableRequest = request;
  };
  EXPECT_FALSE(Screen("<F2>q"));
  EXPECT_EQ(calls, 0);

  // Leaving the screen quantifies even with nothing found, while F2 and q have just been shown to
  // do nothing in that case.
  EXPECT_TRUE(Screen("<Esc>"));
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(st.currentSn, -1);
  EXPECT_TRUE(Screen("E"));
  EXPECT_EQ(calls, 2);

  AcceptById("P1", AcceptDelete);
  request = 1;  // the quantification screen asks for the S-M table again
  // With the request set, the screen stays open, draws its table again and clears the request.
  EXPECT_FALSE(Screen("<F2>"));
  EXPECT_EQ(calls, 3);
  EXPECT_EQ(st.showSmTableRequest, 0);
  EXPECT_EQ(Text(3, 1, 3), " SN");
}

TEST_F(CandidateCommandsTest, IdentifyAcceptsAndConcludesWithTheSmTablePlot) {
  ThreePhaseSample();
  int plots = 0;
  float wtSum = 0;
  st.identificationScreens.smTablePlot = [&](Session& s) {
    ++plots;
    // The concentrations are added up at the moment the plot is called, which shows that they were
    // worked out before it and total 100 percent.
    for (int k = 1; k <= s.state.foundPhases.n; ++k) wtSum += s.state.foundPhases[k].wtConcentration;
    s.state.showSmTableRequest = 1;
  };
  EXPECT_FALSE(Screen("c"));  // nothing found: nothing to conclude
  EXPECT_EQ(plots, 0);

  EXPECT_FALSE(Screen("<F1>"));
  EXPECT_EQ(st.foundPhases.n, 3);
  EXPECT_EQ(plots, 1);
  EXPECT_FLOAT_EQ(wtSum, 100);
  EXPECT_EQ(st.showSmTableRequest, 0);
  EXPECT_EQ(Text(17, 48, 6), " 3  P3");
}

TEST_F(CandidateCommandsTest, ParametersComeBackToTheSamePage) {
  SetRows(testing::ElevenRows());
  EXPECT_FALSE(Screen("<PgDn>p<Esc>"));
  // PgDn brings up a page that begins with candidate 2. A return to the first page would show 1
  // here.
  EXPECT_EQ(Positions().front(), 2);
}

}  // namespace
}  // namespace tolvar
