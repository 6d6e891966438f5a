#include "frame/start_up.h"
#include "identify/search_pass.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "data/line_position.h"
#include "data/zdata_record.h"
#include "files/found_phases_file.h"
#include "identify/reevaluate_candidates.h"
#include "identify/search_restart.h"
#include "platform/file_error_codes.h"
#include "science/element_list.h"
#include "science/search_report.h"
#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::Occurrences;
using testing::SearchTest;
using testing::TestLine;
using testing::TestPhase;

// Eight sample lines; the strongest come first.
const std::vector<TestLine> kSample = {{5.0f, 100}, {4.5f, 90}, {4.0f, 80}, {3.5f, 70},
                                       {3.0f, 60},  {2.5f, 50}, {2.0f, 40}, {1.8f, 30}};

// A standard made of some sample lines, its first three marked as the three highest peaks: it
// matches them exactly and is a candidate when it has three lines or more.
TestPhase PhaseOn(std::string id, std::vector<int> which, std::string elements = "SI O") {
  TestPhase phase{id, elements, {}};
  const float codes[] = {7, 5, 3};
  for (std::size_t i = 0; i < which.size(); ++i) {
    TestLine line = kSample[static_cast<std::size_t>(which[i])];
    line.code = i < 3 ? codes[i] : 0;
    phase.lines.push_back(line);
  }
  return phase;
}

using Ids = std::vector<std::string>;

// A clock that gives the readings of a list, the last one from then on.
class ReadingsClock : public ScriptedClock {
 public:
  explicit ReadingsClock(std::deque<double> readings) : readings_(std::move(readings)) {}
  double SecondsSinceMidnight() override {
    double now = readings_.front();
    if (readings_.size() > 1) readings_.pop_front();
    return now;
  }

 private:
  std::deque<double> readings_;
};

class SearchPassTest : public SearchTest {
 protected:
  // The search time after one pass that starts with `before` seconds counted, its clock giving
  // the readings of the list.
  float SearchTimeAfterPass(std::deque<double> readings, float before) {
    ReadingsClock clock(std::move(readings));
    Session s{console, keyboard, clock, speaker, files, {}};
    StartUp(s);
    EXPECT_EQ(s.state.zdata.Open(files, "ZDATA.BIN"), 0);
    s.state.slots[2] = st.slots[2];
    WritePhases("N.DB", {PhaseOn("P1", {0, 1, 2})});
    EXPECT_EQ(s.state.database.Open(files, "N.DB"), 0);
    s.state.searchMarker = "0";
    s.state.searchTime = before;
    SearchPass(s);
    return s.state.searchTime;
  }

  Ids SortedIds() const {
    Ids ids = CandidateIds();
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  void SetUp() override {
    SearchTest::SetUp();
    SetSample(kSample);
  }
};

TEST_F(SearchPassTest, TheDRangeSkipsAWholePhaseByItsFirstLineAndCutsAtDMinimum) {
  st.parameters.dMaximum = 4.2f;
  st.parameters.dMinimum = 2.8f;
  TestPhase high = PhaseOn("HIGH", {1, 2, 3, 4});  // 4.5 first; the other lines lie inside
  TestPhase inside = PhaseOn("INSIDE", {2, 3, 4});
  // 3.7 is under the standard background; 2.5 is the third kept line and below dMinimum, so the
  // 3.0 after it is not read.
  TestPhase low{"LOW", "SI O", {{4.0f, 80, 7}, {3.7f, 0.3f}, {3.5f, 70, 5}, {2.5f, 50, 3}, {3.0f, 60}}};
  OpenDatabase("D.DB", {high, inside, low});
  SearchPass(session);
  EXPECT_EQ(st.phasesSearched, 3);
  EXPECT_EQ(st.phasesMatched, 2);
  EXPECT_EQ(CandidateIds(), (Ids{"INSIDE"}));
  ASSERT_EQ(st.slots[1].Count(), 2);  // LOW, the last phase read
  EXPECT_FLOAT_EQ(st.slots[1].lines[1].d, 4.0f);
  EXPECT_FLOAT_EQ(st.slots[1].lines[2].d, 3.5f);
  EXPECT_TRUE(st.dbExhausted);
  EXPECT_FALSE(st.database.IsOpen());
  EXPECT_EQ(st.searchMarker, "LOW");
}

TEST_F(SearchPassTest, TheElementFilterIsATextContainment) {
  struct Case {
    std::string sample;
    std::string phase;
    float matched;
  };
  const Case cases[] = {
      {"CA", "CA C O", 1}, {"C", "CA O", 1}, {"CA", "SI O", 0}, {"", "SI O", 1}, {"MG FE", "FE2 O", 1}};
  for (const Case& c : cases) {
    SetSample(kSample, c.sample);
    ParseElements(st.sampleElementList, st.slots[2].elements);
    OpenDatabase("E.DB", {PhaseOn("P", {0, 1, 2}, c.phase)});
    st.dbExhausted = false;
    st.phasesMatched = 0;
    SearchPass(session);
    EXPECT_EQ(st.phasesMatched, c.matched) << c.sample << " / " << c.phase;
  }
}

TEST_F(SearchPassTest, FoundPhasesAreReadFirstAndNeverElementFiltered) {
  SetSample(kSample, "CA");
  ParseElements(st.sampleElementList, st.slots[2].elements);
  WritePhases("TOLVAR.CON", {PhaseOn("FOUND", {0, 1, 2}, "SI O")});
  OpenDatabase("T.DB", {PhaseOn("DBSI", {3, 4, 5}, "SI O"), PhaseOn("DBCA", {3, 4, 5}, "CA O")});
  st.continueFromFound = true;
  SearchPass(session);
  EXPECT_EQ(SortedIds(), (Ids{"DBCA", "FOUND"}));
  EXPECT_EQ(st.phasesSearched, 3);
  EXPECT_EQ(st.phasesMatched, 2);
  EXPECT_FALSE(st.continueFromFound);
}

TEST_F(SearchPassTest, AFullTableEndsThePassAndTheNextGoesOnWhereItStopped) {
  SetCapacity(2);
  OpenDatabase(
      "C.DB", {PhaseOn("P1", {0, 1, 2}), PhaseOn("P2", {1, 2, 3}), PhaseOn("P3", {2, 3, 4}), PhaseOn("P4", {3, 4, 5})});
  SearchPass(session);
  EXPECT_EQ(SortedIds(), (Ids{"P1", "P2"}));
  EXPECT_EQ(st.phasesSearched, 2);  // P3 was not read
  EXPECT_EQ(st.searchMarker, "P2");
  EXPECT_FALSE(st.dbExhausted);

  // P1 is accepted and saved; the next pass reads it back, then goes on with P3.
  const Candidate& p1 = st.candidates[CandidateIds()[0] == "P1" ? 1 : 2];
  FoundPhase& found = st.foundPhases[1];
  found.phaseId = p1.phaseId;
  found.majorElements = p1.elements;
  found.formulaAndName = p1.title;
  found.workingFilePosition = ZdataPosition(p1.zdataPos);
  st.foundPhases.n = 1;
  SaveFoundPhases(session);
  st.foundPhases.n = 0;
  st.continueFromFound = true;
  SearchPass(session);
  EXPECT_EQ(SortedIds(), (Ids{"P1", "P3"}));
  EXPECT_EQ(st.phasesSearched, 4);
  EXPECT_EQ(st.candidateTotal, 4);

  // ".DB1" has every candidate once: the saved found phase was not appended again.
  std::string base = ReadWhole("MIX.DB1");
  EXPECT_EQ(Occurrences(base, "\"P1      \""), 1);
  EXPECT_EQ(Occurrences(base, "\"P2      \""), 1);
  EXPECT_EQ(Occurrences(base, "\"P3      \""), 1);

  // A new search of the whole data base finds P2 and P3 again and appends them again; P1 stays out.
  ASSERT_EQ(st.database.Open(files, "C.DB"), 0);
  st.continueFromFound = false;
  SetCapacity(4);
  SearchPass(session);
  base = ReadWhole("MIX.DB1");
  EXPECT_EQ(Occurrences(base, "\"P1      \""), 1);
  EXPECT_EQ(Occurrences(base, "\"P2      \""), 2);
  EXPECT_EQ(Occurrences(base, "\"P3      \""), 2);
  EXPECT_EQ(Occurrences(base, "\"P4      \""), 1);
}

TEST_F(SearchPassTest, APassAfterTheEndReadsNothing) {
  OpenDatabase("X.DB", {PhaseOn("P1", {0, 1, 2})});
  st.dbExhausted = true;
  st.searchTime = 7;
  st.candidateCount = 2;
  st.candidateTotal = 5;
  clock.Advance(30);
  SearchPass(session);
  EXPECT_EQ(st.candidateCount, 0);
  EXPECT_EQ(st.candidateTotal, 5);
  EXPECT_EQ(st.searchTime, 7);
  EXPECT_EQ(st.phasesSearched, 0);
  EXPECT_FALSE(st.database.IsOpen());
  EXPECT_TRUE(std::filesystem::exists(PathOf("MIX.CAN")));
}

TEST_F(SearchPassTest, EscStopsAfterTheCurrentRecordAndTheNextPassGoesOn) {
  OpenDatabase("K.DB", {PhaseOn("P1", {0, 1, 2}), PhaseOn("P2", {1, 2, 3}), PhaseOn("P3", {2, 3, 4})});
  Keys("x<Esc>");  // other keys are passed over
  SearchPass(session);
  EXPECT_TRUE(st.escPressed);
  EXPECT_EQ(st.phasesSearched, 1);
  EXPECT_EQ(CandidateIds(), (Ids{"P1"}));
  EXPECT_FALSE(st.dbExhausted);
  SearchPass(session);
  EXPECT_FALSE(st.escPressed);
  EXPECT_EQ(st.phasesSearched, 3);
  EXPECT_EQ(SortedIds(), (Ids{"P2", "P3"}));
  EXPECT_TRUE(st.dbExhausted);
}

TEST_F(SearchPassTest, TheFirstPassRunsTheSetupOnceAndTimesItselfAfterIt) {
  int setups = 0;
  WritePhases("S.DB", {PhaseOn("P1", {0, 1, 2})});
  st.searchMarker.clear();
  st.startIdentification = [&](Session& s) {
    ++setups;
    ASSERT_EQ(s.state.database.Open(s.files, "S.DB"), 0);
    clock.Advance(100);  // the screens of the setup do not count as search time
  };
  SearchPass(session);
  EXPECT_EQ(setups, 1);
  EXPECT_EQ(st.searchTime, 0);
  EXPECT_EQ(st.searchMarker, "P1");
  st.dbExhausted = false;
  SearchPass(session);
  EXPECT_EQ(setups, 1);
}


TEST_F(SearchPassTest, APassOverMidnightCountsTheSecondsAcrossIt) {
  EXPECT_EQ(SearchTimeAfterPass({86397.5, 3.25}, 10), 15);  // 10 + 5.75, rounded down
}

TEST_F(SearchPassTest, AStartRoundedUpInItsFloatIsNoPassOverMidnight) {
  // 27000.001 is kept as 27000.001953 in a float: the pass seems to end before it began.
  EXPECT_EQ(SearchTimeAfterPass({27000.001, 27000.0015}, 0), 0);
}

TEST_F(SearchPassTest, ACandidateRecordHoldsItsLinesWithAnglesAtTheSampleWavelength) {
  TestPhase cobalt{"CO", "SI O", {{5.0f, 100, 7}, {4.5f, 90, 5}, {4.0f, 80, 3}, {0.7f, 5}}};
  cobalt.lamda = 1.79f;
  OpenDatabase("Z.DB", {cobalt});
  SearchPass(session);
  ASSERT_EQ(st.candidateCount, 1);
  const Candidate& c = st.candidates[1];
  EXPECT_EQ(c.zdataPos, 1);
  EXPECT_EQ(c.phaseId, "CO      ");
  EXPECT_EQ(c.elements, "SI O                ");
  EXPECT_EQ(c.mat, 3);
  EXPECT_EQ(c.mis, 0);
  EXPECT_EQ(st.zdataEnd, 16 + 4 * 16);

  ZdataHeader header;
  std::vector<PatternLine> lines;
  int count = 0;
  ASSERT_EQ(ReadZdataRecord(st.zdata, 1, st.MaxLines, header, lines, count), 0);
  EXPECT_EQ(header.n, 4);
  EXPECT_FLOAT_EQ(header.Lamda, 1.79f);
  EXPECT_FLOAT_EQ(header.firstD, 5.0f);
  ASSERT_EQ(count, 4);
  for (int j = 1; j <= 4; ++j) EXPECT_FLOAT_EQ(lines[j].theta, ThetaOrSineFromD(testing::CuKAlpha, lines[j].d)) << j;
  EXPECT_NEAR(lines[4].theta, 1.5406 / 1.4, 1e-6);  // too short a d: the sine itself

  EXPECT_EQ(Text(18, 3, 16), "  Search-Match  ");
  EXPECT_EQ(console.At(18, 3).fg, 31);
  EXPECT_EQ(Text(18, 22, 7), " 1   CO");
  EXPECT_EQ(Text(18, 40, 3), " 1 ");
}

TEST_F(SearchPassTest, ADamagedRecordIsReportedAndThePassGoesOn) {
  WritePhases("B.DB", {PhaseOn("P1", {0, 1, 2})});
  std::ofstream(PathOf("B.DB"), std::ios::app) << "BAD\r\nSI O\r\nT\r\n x 1.5406 1 5\r\n";
  ASSERT_EQ(st.database.Open(files, "B.DB"), 0);
  st.searchMarker = "0";
  SearchPass(session);
  EXPECT_EQ(CandidateIds(), (Ids{"P1"}));
  EXPECT_EQ(st.lastFileError, file_error::TypeMismatch);
  EXPECT_TRUE(st.dbExhausted);
}

TEST_F(SearchPassTest, ReevaluationPenalisesForeignElementsAndSinksUnmatchedCandidates) {
  OpenDatabase("R.DB",
               {PhaseOn("P1", {0, 1, 2}, "CA O"), PhaseOn("P2", {3, 4, 5}, "SI O"), PhaseOn("P3", {5, 6, 7}, "FE")});
  SearchPass(session);
  ASSERT_EQ(st.candidateCount, 3);
  const float p1 = st.candidates[1].ag;
  // Lines 3.5, 3.0 and 2.5 are explained now; the sample names calcium and silicon.
  SetSample({kSample[0], kSample[1], kSample[2], kSample[6], kSample[7]}, "CA  SI");
  ReevaluateCandidates(session);
  EXPECT_EQ(CandidateIds(), (Ids{"P1", "P2", "P3"}));
  EXPECT_FLOAT_EQ(st.candidates[1].ag, p1);
  EXPECT_EQ(st.candidates[2].ag, -1000);
  EXPECT_FLOAT_EQ(st.candidates[2].mdDel, 0.9f);
  EXPECT_EQ(st.candidates[2].mat, 0);
  EXPECT_LT(st.candidates[3].ag, -2990);  // matched 2.0 and 1.8, but iron is not in the sample
  EXPECT_GT(st.candidates[3].ag, -3000);
  EXPECT_EQ(st.candidates[3].mat, 2);
  EXPECT_EQ(st.slots[2].elements, "CA SI");
}

// What a report is told by a pass that runs with it instead of the screen.
class RecordingReport : public SearchReport {
 public:
  void PassStarted() override { ++passes; }
  void PhaseRead(int searched, std::string_view id) override { read.push_back(std::to_string(searched) + " " + std::string(id)); }
  void CandidateCount(int count) override { counts.push_back(count); }
  bool StopRequested() override { return ++asked > stopAfter; }
  void Problem(const FileProblem& problem) override {
    problems.push_back(std::to_string(problem.code) + " " + problem.place.file + ": " + problem.place.where);
  }
  int passes = 0, asked = 0, stopAfter = 1000;
  std::vector<std::string> read, problems;
  std::vector<int> counts;
};

TEST_F(SearchPassTest, AReportInsteadOfTheScreenIsToldEverythingAndCanStopThePass) {
  WritePhases("R.DB", {PhaseOn("P1", {0, 1, 2})});
  {
    std::ofstream(PathOf("R.DB"), std::ios::binary | std::ios::app) << "BAD\r\nSI O\r\nBAD\r\n abc  1.5406  1  5\r\n";
  }
  WritePhases("R.DB", {PhaseOn("P3", {1, 2, 3})}, true);
  ASSERT_EQ(st.database.Open(files, "R.DB"), 0);
  st.searchMarker = "0";
  RecordingReport report;
  st.searchReport = &report;
  Keys("<Esc>");  // the report decides when to stop: the keyboard is not asked
  SearchPass(session);
  EXPECT_EQ(report.passes, 1);
  EXPECT_EQ(report.read, (Ids{"1 P1", "2 BAD", "3 P3"}));
  EXPECT_EQ(report.counts, (std::vector<int>{1, 2}));
  EXPECT_EQ(report.problems, (Ids{"13 R.DB: record 2 (PhaseID BAD)"}));
  EXPECT_EQ(SortedIds(), (Ids{"P1", "P3"}));
  EXPECT_EQ(keyboard.Remaining(), 1u);
  EXPECT_EQ(console.RowText(18), std::string(80, ' '));  // nothing shown on the screen
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  EXPECT_EQ(st.lastFileError, 0);  // the report, not the screen's rule, had the problem

  // Stopped after the first record, as Esc stops the screen's pass.
  ASSERT_EQ(st.database.Open(files, "R.DB"), 0);
  st.dbExhausted = false;
  report.stopAfter = report.asked + 1;
  SearchPass(session);
  EXPECT_TRUE(st.escPressed);
  EXPECT_EQ(CandidateIds(), (Ids{"P1"}));
  st.searchReport = nullptr;
}

// A new search reads the found phases from "TOLVAR.CON" and then the whole data base, where the
// found phases stand too: each is listed once.
TEST_F(SearchPassTest, ANewSearchListsAFoundPhaseOnce) {
  OpenDatabase("N.DB", {PhaseOn("P1", {0, 1, 2}), PhaseOn("P2", {1, 2, 3})});
  WritePhases("TOLVAR.CON", {PhaseOn("P1", {0, 1, 2})});
  st.savedFoundIds = {"P1      "};
  st.continueFromFound = true;
  SearchPass(session);
  EXPECT_EQ(SortedIds(), (Ids{"P1", "P2"}));
}

// Carrying the found phases into a new search empties the found list: the remaining-lines
// figures, which set the threshold of the automatic identification, are those of the whole
// sample again.
TEST_F(SearchPassTest, CarriedFoundPhasesLeaveNoRemainingIntensityBehind) {
  st.foundPhases.n = 1;
  st.foundPhases[1].phaseId = "P1      ";
  st.remainingIntensity = 0.4841f;
  st.rAll = 0.2f;
  st.rAssigned = 0.1f;
  CarryFoundPhases(session);
  EXPECT_EQ(st.foundPhases.n, 0);
  EXPECT_EQ(st.remainingIntensity, 1);
  EXPECT_EQ(st.rAll, 1);
  EXPECT_EQ(st.rAssigned, 1);
}

}  // namespace
}  // namespace tolvar
