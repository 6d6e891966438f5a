/*
 * Checks how candidates travel from the in-memory table through the binary working file
 * "ZDATA.BIN" into pattern slots, the text files of phase records and the candidate listing. The
 * tests share one session state: Store appends a record and notes its position in the table,
 * Accept copies that position into the found phases, and the functions under test go back to the
 * record through it. So a candidate must be stored before it is accepted, loaded or saved, and the
 * working file must be open while storing. Results are read back with ReadRecords or ReadWhole and
 * compared exactly.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "data/trim_blanks.h"
#include "data/zdata_record.h"
#include "files/candidate_base.h"
#include "files/candidate_listing.h"
#include "files/found_phases_file.h"
#include "files/load_candidate.h"
#include "frame/screen_fixture.h"
#include "platform/file_error_codes.h"
#include "source_folder.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

// A file that cannot be opened reads as an empty string, just like an empty file, so a caller that
// has to tell the two apart needs a check of its own. Binary mode keeps the \r\n line ends visible
// to the comparisons.
std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A record read back from a text file of phase records.
struct ReadRecord {
  PhaseHeader header;
  std::vector<PatternLine> lines;
};

// Lines of a test phase: line j has d = 10 - j / 10, theta = d / 10 and the given intensity.
std::vector<PatternLine> Lines(const std::vector<float>& intensities) {
  std::vector<PatternLine> lines;
  for (std::size_t j = 1; j <= intensities.size(); ++j) {
    float d = 10 - static_cast<float>(j) / 10;
    lines.push_back({.theta = d / 10, .d = d, .intensity = intensities[j - 1], .code = static_cast<float>(j % 8)});
  }
  return lines;
}

class WorkingFilesTest : public ScreenTest {
 protected:
  SessionState& st = session.state;

  void SetUp() override {
    // Slot lines count from 1, hence the extra element; element 0 is not a pattern line.
    for (PatternSlot& slot : st.slots) slot.lines.assign(2 * st.MaxLines + 1, PatternLine{});
    // Candidates count from 1 too, so 11 elements leave room for ten calls of Store before
    // candidateCount has to be reset.
    st.candidates.assign(11, Candidate{});
    // The names "SAMPLE.DB1" and "SAMPLE.CAN" that the tests read back follow from this file name.
    st.slots[2].fileName = "SAMPLE.DI";
    st.slots[2].id = "QUARTZ-MIX";
    // The time of day is passed in seconds since midnight: 14:05:09 is 50709.
    clock.Set(1998, 3, 15, 14 * 3600 + 5 * 60 + 9);
    // A fatal failure here makes the test framework skip the test body, so no test runs without
    // its working file.
    ASSERT_EQ(st.zdata.Open(files, "ZDATA.BIN"), 0);
  }

  // Stores a candidate the way a search pass does: its record goes at the end of "ZDATA.BIN".
  Candidate& Store(std::string_view id, std::string_view elements, std::string_view title,
                   const std::vector<PatternLine>& lines, float rir = 2.5f) {
    // The count is raised first, so the first candidate lands in element 1. The returned reference
    // lets a test alter the table entry after its record has been written.
    Candidate& c = st.candidates[static_cast<std::size_t>(++st.candidateCount)];
    c.phaseId = FixedWidth(id, CandidateIdWidth);
    c.elements = FixedWidth(elements, CandidateElementsWidth);
    c.title = FixedWidth(title, CandidateTitleWidth);
    c.rir = rir;
    // Positions in the working file count from 1, so a record that follows zdataEnd bytes starts
    // at zdataEnd + 1, and the first one starts at 1.
    c.zdataPos = static_cast<double>(st.zdataEnd + 1);
    float firstD = lines.empty() ? 0 : lines[0].d;
    // EXPECT rather than ASSERT, because a fatal assertion cannot be used in a function that
    // returns a value.
    EXPECT_EQ(WriteZdataRecord(st.zdata, st.zdataEnd + 1, 1.5406f, rir, firstD, lines), 0);
    // The end is taken from the real file length, so the next record starts right behind this one
    // whatever its number of lines.
    st.zdataEnd = st.zdata.Length();
    return c;
  }

  // Accepts candidate i as the next found phase.
  void Accept(int i) {
    // The found phase gets copies of the texts and the position; its lines stay in the working
    // file, where saving has to fetch them.
    const Candidate& c = st.candidates[static_cast<std::size_t>(i)];
    FoundPhase& phase = st.foundPhases[++st.foundPhases.n];
    phase.phaseId = c.phaseId;
    phase.majorElements = c.elements;
    phase.formulaAndName = c.title;
    phase.workingFilePosition = ZdataPosition(c.zdataPos);
  }

  // Reads records until a header cannot be read, which is also how the end of the file shows
  // itself.
  std::vector<ReadRecord> ReadRecords(std::string_view name) {
    InputFile file;
    EXPECT_EQ(file.Open(files, name), 0);
    PhaseRecordReader reader(file);
    std::vector<ReadRecord> records;
    ReadRecord record;
    while (reader.ReadHeader(record.header) == 0) {
      // The same record object is reused for every header, so the lines of the previous one must
      // go first. The inner loop stops at the header's line count, since the next text line
      // already belongs to the following record.
      record.lines.clear();
      PatternLine line;
      while (reader.LinesLeft() > 0 && reader.ReadLine(line) == 0) record.lines.push_back(line);
      records.push_back(record);
    }
    return records;
  }

  std::vector<std::string> Ids(const std::vector<ReadRecord>& records) {
    std::vector<std::string> ids;
    // Ids are padded to 8 characters in the file; trimming lets the tests write "05-0586" for
    // "05-0586 ".
    for (const ReadRecord& r : records) ids.push_back(std::string(TrimBlanks(r.header.id)));
    return ids;
  }
};

TEST(FixedWidth, CutsOrPads) {
  EXPECT_EQ(FixedWidth("12-3456789X", 8), "12-34567");
  EXPECT_EQ(FixedWidth("6-710", 8), "6-710   ");
  EXPECT_EQ(FixedWidth("", 3), "   ");
  EXPECT_EQ(FixedWidth("33-1161*", 8), "33-1161*");
}

// ---- LoadCandidate ----

TEST_F(WorkingFilesTest, LoadCandidateFillsTheSlotFromItsRecord) {
  // This first record is there to push the second one away from the start of the file, so that
  // loading candidate 2 proves the position is used.
  Store("05-586", "ca c o", "Calcite", Lines({10, 100, 30}), 3.2f);
  Candidate& c = Store("33-1161*", "si o", "Quartz, syn", Lines({100, 20}), 4.1f);
  // A record takes 16 bytes for its header and 16 for each line: the first record with 3 lines
  // fills bytes 1 to 64, and the second starts at 65.
  EXPECT_EQ(c.zdataPos, 16 + 3 * 16 + 1);

  EXPECT_EQ(LoadCandidate(session, 2, 5), 9.9f);
  const PatternSlot& slot = st.slots[5];
  EXPECT_EQ(slot.id, "33-1161*");
  // The elements were stored in lower case; loading turns them into capitals and keeps the padding
  // to 20 characters.
  EXPECT_EQ(slot.elements, "SI O                ");
  EXPECT_EQ(slot.title, "Quartz, syn         ");
  EXPECT_EQ(slot.count, 2);
  // The candidate entry was given no wavelength, so this value can only come from the record.
  EXPECT_EQ(slot.Lamda, 1.5406f);
  EXPECT_EQ(slot.rir, 4.1f);
  EXPECT_EQ(slot.lines[2].d, 9.8f);
  EXPECT_EQ(slot.lines[2].intensity, 20);
  EXPECT_EQ(slot.lines[2].code, 2);
  EXPECT_EQ(slot.lines[2].theta, 9.8f / 10);
  // Slot 1 gets the count, the wavelength and the RIR as well.
  EXPECT_EQ(st.slots[1].count, 2);
  EXPECT_EQ(st.slots[1].Lamda, 1.5406f);
  EXPECT_EQ(st.slots[1].rir, 4.1f);
  EXPECT_EQ(st.lastFileError, 0);
}

TEST_F(WorkingFilesTest, NMatchKeepsTheStrongestLinesTiesInTheirOrder) {
  std::vector<float> intensities(30, 5);
  // The - 1 lets the numbers here be the line numbers that expectedLines uses further down.
  intensities[3 - 1] = 80;
  intensities[8 - 1] = 60;
  intensities[12 - 1] = 80;
  intensities[20 - 1] = 60;
  intensities[25 - 1] = 60;
  intensities[28 - 1] = 70;
  Store("01-0001", "FE", "Iron", Lines(intensities));
  st.nMatch = 5;
  LoadCandidate(session, 1, 1);
  // A reference, so the checks after the later loads see the new contents of the slot.
  const PatternSlot& slot = st.slots[1];
  ASSERT_EQ(slot.count, 5);
  const int expectedLines[] = {3, 12, 28, 8, 20};  // line 25 is the third 60 and stays out
  for (int k = 1; k <= 5; ++k) {
    // The same float arithmetic as in Lines, which makes the exact comparison of d valid.
    float d = 10 - static_cast<float>(expectedLines[k - 1]) / 10;
    EXPECT_EQ(slot.lines[static_cast<std::size_t>(k)].d, d) << k;
  }
  // A candidate with fewer lines than nMatch keeps them all, sorted.
  Store("01-0002", "FE", "Iron", Lines({1, 9, 4}));
  LoadCandidate(session, 2, 1);
  EXPECT_EQ(slot.count, 3);
  EXPECT_EQ(slot.lines[1].intensity, 9);
  EXPECT_EQ(slot.lines[3].intensity, 1);
  // Without nMatch the stored order stays.
  st.nMatch = 0;
  LoadCandidate(session, 2, 1);
  EXPECT_EQ(slot.lines[1].intensity, 1);
}

TEST_F(WorkingFilesTest, LoadCandidatePastTheEndOrWithoutTheFile) {
  Candidate& c = Store("01-0001", "FE", "Iron", Lines({1, 2}));
  c.zdataPos = 5000;  // beyond the end: an empty record, no error
  // Zero is returned for an empty record and for a failed read alike; lastFileError is what tells
  // them apart.
  EXPECT_EQ(LoadCandidate(session, 1, 1), 0);
  EXPECT_EQ(st.slots[1].count, 0);
  EXPECT_EQ(st.lastFileError, 0);
  EXPECT_EQ(speaker.bells, 0);

  // The valid position is put back so that the closed file is the only cause of the failure.
  c.zdataPos = 1;
  st.zdata.Close();
  EXPECT_EQ(LoadCandidate(session, 1, 1), 0);
  EXPECT_EQ(st.slots[1].count, 0);
  EXPECT_EQ(st.lastFileError, file_error::BadFileNumber);
  EXPECT_EQ(Text(23, 14, 13), "Bad file name");
  EXPECT_EQ(speaker.bells, 1);

  // A candidate outside the table leaves an empty slot.
  st.slots[3].count = 4;
  // Index 99 lies outside the 11 elements. The count of 4 planted before shows that the slot is
  // really emptied and not just left alone.
  EXPECT_EQ(LoadCandidate(session, 99, 3), 0);
  EXPECT_EQ(st.slots[3].count, 0);
}

// ---- SaveFoundPhases ----

TEST_F(WorkingFilesTest, SaveFoundPhasesWritesExactlyTheFoundPhasesInOrder) {
  // The temporary stream closes at the end of the statement, so the old phase is on disk before
  // saving starts.
  std::ofstream(PathOf("TOLVAR.CON")) << "OLD-1\r\nX\r\nOld phase\r\n 1 1.5 0 3\r\n 3 , 100 , 7\r\n";
  Store("05-0586", "CA C O", "Calcite", Lines({100, 30}));
  Store("33-1161*", "SI O", "Quartz", Lines({50, 100, 20}));
  Store("06-0710", "PB", "Lead", Lines({100}));
  Accept(2);
  Accept(1);
  SaveFoundPhases(session);

  // The order is that of acceptance, not of the table, and the lead is absent because it was never
  // accepted. The ids are kept at their padded width of 8.
  EXPECT_EQ(st.savedFoundIds, (std::vector<std::string>{"33-1161*", "05-0586 "}));
  std::vector<ReadRecord> records = ReadRecords("TOLVAR.CON");
  ASSERT_EQ(Ids(records), (std::vector<std::string>{"33-1161*", "05-0586"}));
  const ReadRecord& quartz = records[0];
  EXPECT_EQ(quartz.header.elements, "SI O                ");
  EXPECT_EQ(quartz.header.title, "Quartz              ");
  EXPECT_EQ(quartz.header.n, 3);
  EXPECT_EQ(quartz.header.Lamda, 1.5406f);
  EXPECT_EQ(quartz.header.rir, 2.5f);
  EXPECT_EQ(quartz.header.firstD, 9.9f);
  ASSERT_EQ(quartz.lines.size(), 3u);
  EXPECT_EQ(quartz.lines[1].d, 9.8f);
  EXPECT_EQ(quartz.lines[1].intensity, 100);
  EXPECT_EQ(quartz.lines[1].code, 2);
  EXPECT_EQ(records[1].lines.size(), 2u);

  // No found phases: the file is emptied.
  st.foundPhases.n = 0;
  SaveFoundPhases(session);
  EXPECT_EQ(ReadWhole(PathOf("TOLVAR.CON")), "");
  EXPECT_TRUE(st.savedFoundIds.empty());
}

TEST_F(WorkingFilesTest, SaveFoundPhasesWithoutTheWorkingFileReportsAndLeavesNoOldPhases) {
  std::ofstream(PathOf("TOLVAR.CON")) << "OLD-1\r\nX\r\nOld phase\r\n 0 1.5 0 3\r\n";
  Store("05-0586", "CA C O", "Calcite", Lines({100, 30}));
  Accept(1);
  // Closed only now, because Store had to write to it.
  st.zdata.Close();
  SaveFoundPhases(session);
  EXPECT_EQ(st.lastFileError, file_error::BadFileNumber);
  EXPECT_EQ(speaker.bells, 1);  // one report, not one per value
  EXPECT_FALSE(std::filesystem::exists(PathOf("TOLVAR.CON")));
  // The list of saved ids is set even though no file could be written.
  EXPECT_EQ(st.savedFoundIds, std::vector<std::string>{"05-0586 "});
}

// ---- AppendCandidateBase ----

TEST_F(WorkingFilesTest, AppendCandidateBaseSkipsSavedFoundPhasesOnly) {
  std::ofstream(PathOf("SAMPLE.DB1"), std::ios::binary)
      << "EARLIER\r\nFE\r\nIron\r\n 1  1.5406  0  2\r\n 2 , 10 , 7\r\n";
  Store("05-0586", "CA C O", "Calcite", Lines({100}));
  Store("33-1161*", "SI O", "Quartz", Lines({100}));
  Store("06-0710", "PB", "Lead", Lines({100, 50}));
  // Set by hand, without accepting anything: this list alone decides what is skipped.
  st.savedFoundIds = {"33-1161*"};
  AppendCandidateBase(session);
  EXPECT_EQ(Ids(ReadRecords("SAMPLE.DB1")), (std::vector<std::string>{"EARLIER", "05-0586", "06-0710"}));

  // The next pass finds the calcite again: it is appended again; the quartz still is not.
  st.candidateCount = 0;
  // The table starts again at element 1, but zdataEnd was not reset, so the new records go behind
  // the old ones in the working file.
  Store("05-0586", "CA C O", "Calcite", Lines({100}));
  Store("33-1161*", "SI O", "Quartz", Lines({100}));
  AppendCandidateBase(session);
  std::vector<ReadRecord> records = ReadRecords("SAMPLE.DB1");
  EXPECT_EQ(Ids(records), (std::vector<std::string>{"EARLIER", "05-0586", "06-0710", "05-0586"}));
  // Record 2 is the lead from the first pass; it must come through the second append unharmed.
  EXPECT_EQ(records[2].lines.size(), 2u);
  EXPECT_EQ(records[2].lines[1].intensity, 50);
}

TEST_F(WorkingFilesTest, CandidateBaseTextsArePaddedAndCut) {
  Candidate& c = Store("33-1161*", "SI O", "Quartz", Lines({100}));
  // Changed after Store, which would already have cut the text, so the cut seen below is made by
  // the writing itself.
  c.phaseId = "12-3456789X";  // longer than 8: only 8 characters are written
  c.elements = "AL SI O NA K CA MG FE TI";
  AppendCandidateBase(session);
  std::vector<ReadRecord> records = ReadRecords("SAMPLE.DB1");
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].header.id, "12-34567");
  EXPECT_EQ(records[0].header.elements, "AL SI O NA K CA MG F");
  EXPECT_EQ(records[0].header.title, "Quartz              ");
}

TEST_F(WorkingFilesTest, ARecordPastTheEndIsAppendedWithoutLines) {
  Candidate& lost = Store("01-0001", "FE", "Iron", Lines({100, 50}));
  // Positions start at 1, so 0 lies before the first record.
  lost.zdataPos = 0;  // no position at all
  Store("06-0710", "PB", "Lead", Lines({100}));
  st.candidates[2].zdataPos = 99999;  // beyond the end
  Store("05-0586", "CA C O", "Calcite", Lines({100, 30}));
  AppendCandidateBase(session);
  std::vector<ReadRecord> records = ReadRecords("SAMPLE.DB1");
  // A candidate whose record cannot be reached still gets its header, with n = 0, and does not
  // stop the ones after it.
  ASSERT_EQ(Ids(records), (std::vector<std::string>{"01-0001", "06-0710", "05-0586"}));
  EXPECT_EQ(records[0].header.n, 0);
  EXPECT_EQ(records[1].header.n, 0);
  EXPECT_EQ(records[2].lines.size(), 2u);
  EXPECT_EQ(st.lastFileError, 0);
}

// ---- WriteCandidateListing ----

class CandidateListingTest : public WorkingFilesTest {
 protected:
  void SetUp() override {
    // Must come first: it opens the working file and sizes the table that Store fills.
    WorkingFilesTest::SetUp();
    Candidate& quartz = Store("33-1161*", "SI O", "Quartz, syn SiO2", Lines({100}));
    quartz.ag = 12.3456f;
    quartz.k = 0.5f;
    quartz.rPct = 12.34f;
    quartz.mdDel = 0.0123f;
    quartz.mat = 7;
    quartz.mis = 1;
    quartz.s3hp = 15;
    Candidate& calcite = Store("05-0586", "CA C O", "Calcite", Lines({100}));
    calcite.phaseId = "05-0586XYZ";  // too long: cut to 8 in the listing
    calcite.ag = -1000;
    calcite.k = 4;
    calcite.mdDel = 0.9f;
    calcite.mis = 12;
    calcite.s3hp = 9;
    Store("06-0710", "PB", "Lead", Lines({100}));
    st.phasesSearched = 1234;
    st.phasesMatched = 567;
    st.searchTime = 42;
    st.candidateTotal = 3;
    // One less than the three stored candidates, so that the listing has something to cut.
    st.parameters.maxUsedCandidates = 2;
  }

  std::string Fixture(std::string_view name) {
    return ReadWhole(tolvar::testing::SourceFolder() / "tests" / "fixtures" / name);
  }
};

TEST_F(CandidateListingTest, AutomaticProcedureListing) {
  st.procedureChoice = 3;
  WriteCandidateListing(session);
  EXPECT_EQ(st.candidateCount, 2);  // cut to the best candidates used
  std::string expected = Fixture("candidate_listing.CAN");
  // A missing fixture reads as an empty string; stopping here keeps it from matching an empty
  // listing.
  ASSERT_FALSE(expected.empty());
  EXPECT_EQ(ReadWhole(PathOf("SAMPLE.CAN")), expected);
}

TEST_F(CandidateListingTest, ManualProcedureListsOnlyTheRows) {
  st.procedureChoice = 1;
  // Above the number of candidates, so nothing is cut and all three rows appear.
  st.parameters.maxUsedCandidates = 10;
  WriteCandidateListing(session);
  EXPECT_EQ(st.candidateCount, 3);
  std::string text = ReadWhole(PathOf("SAMPLE.CAN"));
  const std::string title = "                  Manual Identification and Quantification\r\n";
  std::size_t rows = text.find(title);
  ASSERT_NE(rows, std::string::npos);
  std::string afterTitle = text.substr(rows + title.size());
  EXPECT_EQ(afterTitle.substr(0, 10), "  1    12.");
  EXPECT_EQ(text.find("Phases Searched"), std::string::npos);
  EXPECT_EQ(text.find("SN AGreement"), std::string::npos);
  // One line end per candidate means that nothing follows the last row.
  EXPECT_EQ(std::count(afterTitle.begin(), afterTitle.end(), '\n'), 3);
}

TEST_F(CandidateListingTest, TheTableIsCutEvenWhenTheListingCannotBeWritten) {
  // The listing goes into the sample's folder, so a folder that does not exist makes opening it
  // fail.
  st.slots[2].fileName = "NO-SUCH-FOLDER/SAMPLE.DI";
  st.procedureChoice = 2;
  WriteCandidateListing(session);
  EXPECT_EQ(st.candidateCount, 2);
  EXPECT_EQ(st.lastFileError, file_error::PathNotFound);
  EXPECT_EQ(Text(23, 14, 14), "Path not found");
  EXPECT_EQ(speaker.bells, 1);
}

TEST_F(CandidateListingTest, CutRule) {
  struct Case {
    int count;
    float maxUsed;
    int expected;
  };
  // The count becomes the smaller of itself and the limit, with a negative limit taken as 0: {3,
  // -4} gives 0, and {1, 2} stays 1 because a high limit never raises the count.
  const Case cases[] = {{3, 2, 2}, {2, 2, 2}, {1, 2, 1}, {3, 0, 0}, {3, -4, 0}, {3, 99, 3}};
  for (const Case& c : cases) {
    // Set anew for each case, because the call before has changed it.
    st.candidateCount = c.count;
    st.parameters.maxUsedCandidates = c.maxUsed;
    WriteCandidateListing(session);
    EXPECT_EQ(st.candidateCount, c.expected) << c.count << " " << c.maxUsed;
  }
}

}  // namespace
}  // namespace tolvar
