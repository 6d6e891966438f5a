/*
 * Tests WritePhaseRecord and PhaseRecordReader against exact bytes in real files in a temporary
 * folder. A record is three text lines, a row of four numbers and a run of triples that may cross
 * line ends. The reader works as a stream: ReadHeader comes first, then ReadLines or SkipLines
 * uses up the triples and leaves the reader at the next record. Several tests therefore end with
 * another ReadHeader, which shows where the reader stopped.
 */
#include "data/phase_record.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <vector>

#include "data/line_position.h"
#include "platform/temp_folder.h"

namespace tolvar {
namespace {

using testing::TempFolder;

class PhaseRecordTest : public ::testing::Test {
 protected:
  // Opens a data base holding exactly `bytes`.
  InputFile& Open(std::string_view bytes) {
    // The temporary stream is destroyed at the end of this statement, which flushes and closes
    // T.DB before it is opened for reading. Binary mode keeps the line ends as given.
    std::ofstream(folder.path / "T.DB", std::ios::binary) << bytes;
    EXPECT_EQ(file.Open(files, "T.DB"), 0);
    return file;
  }

  std::string Written(std::string_view id, std::string_view elements, std::string_view title, float n,
                      float lamda, float rir, float firstD, const std::vector<PatternLine>& lines) {
    OutputFile out;
    EXPECT_EQ(out.Open(files, "W.DB", OutputFile::Mode::Create), 0);
    EXPECT_EQ(WritePhaseRecord(out, id, elements, title, n, lamda, rir, firstD, lines), 0);
    EXPECT_EQ(out.Close(), 0);
    std::ifstream in(folder.path / "W.DB", std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  TempFolder folder;
  // Built from folder, so it must be declared after it: members are initialised in order of
  // declaration.
  Files files{folder.path.string()};
  InputFile file;
};

PatternLine Line(float d, float intensity, float code) { return {0, d, intensity, code}; }

TEST_F(PhaseRecordTest, WritesTheRecordLayout) {
  std::string bytes = Written("33-1161*", "SI O", "QUARTZ / SI O2", 2, 1.5406f, 3.6f, 4.257f,
                              {Line(4.257f, 22, 5), Line(3.342f, 100, 7)});
  EXPECT_EQ(bytes,
            "33-1161*\r\nSI O\r\nQUARTZ / SI O2\r\n"
            " 2             1.5406        3.6           4.257 \r\n"
            " 4.257 , 22 , 5 , 3.342 , 100 , 7 \r\n");
  // Each number of line 4 starts (with its sign blank) at column 1, 15, 29 or 43.
  std::string_view line4 = std::string_view(bytes).substr(bytes.find(" 2 "));
  // find counts from 0, so offset 14 is column 15; the search text includes the sign blank that
  // starts the zone.
  EXPECT_EQ(line4.find(" 1.5406"), 14u);
  EXPECT_EQ(line4.find(" 3.6"), 28u);
  EXPECT_EQ(line4.find(" 4.257"), 42u);
}

TEST_F(PhaseRecordTest, ANumberFillingItsZoneLeavesTheNextAtTheFollowingZone) {
  // "-1.234568E-05 " takes all 14 columns of the second zone.
  std::string bytes = Written("X", "", "T", 1, -1.234568e-5f, -3, 2, {Line(2, -1, 0)});
  // The -3 starts at offset 28, straight after the full zone, and its minus takes the place of the
  // sign blank.
  EXPECT_EQ(bytes,
            "X\r\n\r\nT\r\n"
            " 1            -1.234568E-05 -3             2 \r\n"
            " 2 ,-1 , 0 \r\n");
}

TEST_F(PhaseRecordTest, ARecordWithoutLinesHasNoLineFive) {
  EXPECT_EQ(Written("X", "Y", "Z", 0, 1.5418f, 0, 0, {}), "X\r\nY\r\nZ\r\n 0             1.5418        0             0 \r\n");
}

TEST_F(PhaseRecordTest, WrittenRecordsReadBack) {
  const std::vector<PatternLine> lines = {Line(4.257f, 22, 5), Line(3.342f, 100, 7), Line(0.5f, 3, 0)};
  std::string bytes = Written("33-1161*", "SI O", "QUARTZ, LOW / SI O2", 3, 1.5406f, 3.6f, 4.257f, lines) +
                      Written("", "", "", 0, 1.5418f, 0, 0, {}) + "0000\r\n";
  PhaseRecordReader reader(Open(bytes));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "33-1161*");
  EXPECT_EQ(header.title, "QUARTZ, LOW / SI O2");  // quoted on writing, so the comma survives
  EXPECT_EQ(header.n, 3);
  EXPECT_EQ(header.Lamda, 1.5406f);
  EXPECT_EQ(header.rir, 3.6f);
  EXPECT_EQ(header.firstD, 4.257f);
  PatternSlot slot;
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{0, 1000, 0}, 140), 0);
  // Slot lines are numbered from 1, hence lines[j - 1] for the source vector.
  ASSERT_EQ(slot.count, 3);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(slot.lines[j].d, lines[j - 1].d);
    EXPECT_EQ(slot.lines[j].intensity, lines[j - 1].intensity);
    EXPECT_EQ(slot.lines[j].code, lines[j - 1].code);
  }
  // The record without lines is followed at once by the next.
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "");
  EXPECT_EQ(reader.LinesLeft(), 0);
  EXPECT_EQ(reader.ReadHeader(header), PhaseRecordReader::EndOfData);
}

TEST_F(PhaseRecordTest, TheEndMarkerAndTheEndOfTheFileEndTheStream) {
  // This array hides the fixture's files inside the test; Open still uses the member. The third
  // entry has a full record under the id 0000, which must not be delivered.
  const char* files[] = {"", "\r\n  \r\n", "0000\r\nA\r\nB\r\nC\r\n1, 1.5, 0, 2\r\n2, 10, 0\r\n"};
  for (const char* bytes : files) {
    PhaseRecordReader reader(Open(bytes));
    PhaseHeader header;
    EXPECT_EQ(reader.ReadHeader(header), PhaseRecordReader::EndOfData) << bytes;
    EXPECT_EQ(reader.ReadHeader(header), PhaseRecordReader::EndOfData) << bytes;
  }
}

TEST_F(PhaseRecordTest, DamagedHeadersGiveTheirCodes) {
  struct Case {
    const char* bytes;
    int code;
  };
  // A negative count is refused as a type mismatch, and 1e39 is above the largest float, about
  // 3.4e38. The fourth entry ends after three of the four numbers.
  const Case cases[] = {
      {"A\r\nB\r\nC\r\n-1, 1.5, 0, 2\r\n", file_error::TypeMismatch},
      {"A\r\nB\r\nC\r\nx, 1.5, 0, 2\r\n", file_error::TypeMismatch},
      {"A\r\nB\r\nC\r\n1e39, 1.5, 0, 2\r\n", file_error::Overflow},
      {"A\r\nB\r\nC\r\n2, 1.5, 0", file_error::PastEnd},
      {"A\r\nB\r\n", file_error::PastEnd},
      // A comma in an unquoted title leaves the rest of it for the count.
      {"A\r\nB\r\nQUARTZ, LOW\r\n1, 1.5, 0, 2\r\n2, 10, 0\r\n", file_error::TypeMismatch},
  };
  for (const Case& c : cases) {
    PhaseRecordReader reader(Open(c.bytes));
    PhaseHeader header;
    EXPECT_EQ(reader.ReadHeader(header), c.code) << c.bytes;
    // The id is stored before the failure, and a failed header leaves no lines to read.
    EXPECT_EQ(header.id, "A");
    EXPECT_EQ(reader.LinesLeft(), 0);
  }
}

// Blank lines between records, and numbers beyond a record's triples on its last line, are passed over.
TEST_F(PhaseRecordTest, ReadsHeadersAndSkipsLinesUnconverted) {
  // The count 2.7 means two triples, or six values: they run on over the line end to 44, and the 3
  // behind it is passed over. In the second record 8 and 9 go the same way.
  PhaseRecordReader reader(Open("06-0710\r\nzn o\r\nZINCITE / ZN O\r\n2.7, 1.5418, 4.5, 2.816\r\n"
                                "2.816, 57, 5, 2.602, x\r\n44, 3\r\n\r\n  \r\nQ3-1-1\r\nCA\r\nCALCITE\r\n"
                                "1, 1.5418, 2, 3.03\r\n3.03, 100, 7, 8, 9\r\n0000\r\n"));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.elements, "ZN O");
  EXPECT_EQ(header.title, "ZINCITE / ZN O");
  EXPECT_EQ(reader.LinesLeft(), 2);  // a fractional count is cut to its whole triples
  EXPECT_EQ(reader.SkipLines(), 0);  // the "x" is never converted
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "Q3-1-1");
  EXPECT_EQ(reader.SkipLines(), 0);
  EXPECT_EQ(reader.ReadHeader(header), PhaseRecordReader::EndOfData);
}

TEST_F(PhaseRecordTest, ACountBeyondTheFileRunsIntoItsEnd) {
  PhaseRecordReader reader(Open("A\r\nB\r\nC\r\n1e9, 1.5, 0, 2\r\n2, 10, 0\r\n"));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(reader.SkipLines(), file_error::PastEnd);
  // The failed skip leaves the reader at the end of the file, so the next call reports the plain
  // end and not an error.
  EXPECT_EQ(reader.ReadHeader(header), PhaseRecordReader::EndOfData);

  // The file ends right after the header's numbers: nothing is left to look at for the lines.
  PhaseRecordReader cut(Open("A\r\nB\r\nC\r\n3, 1.5, 0, 2"));
  ASSERT_EQ(cut.ReadHeader(header), 0);
  EXPECT_EQ(cut.SkipLines(), file_error::PastEnd);
}

TEST_F(PhaseRecordTest, ReadLinesFiltersAndComputesTheta) {
  // d 3.342 at 1.5406 is the textbook line; 0.7 is too short for the wavelength and keeps its sine.
  PhaseRecordReader reader(Open("A\r\nB\r\nC\r\n6, 1.5406, 0, 12\r\n12, 50, 0, 3.342, 100, 7, 2.0, 0.4, 0,"
                                "1.5, 0.5, 5, 0.7, 20, 3, 0.2, 30, 0\r\nNEXT\r\n"));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  PatternSlot slot;  // no lines allocated: the reader sizes them
  // The filter holds the least d, the greatest d and the least intensity. Here 12 is above 10, 0.2
  // is below 0.5 and the line at 2.0 has intensity 0.4, so three of six pass; an intensity of 0.5
  // equals its limit and is kept.
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{0.5f, 10, 0.5f}, 140), 0);
  ASSERT_EQ(slot.count, 3);
  EXPECT_EQ(slot.scale, 1);
  EXPECT_EQ(slot.lines[1].d, 3.342f);
  EXPECT_NEAR(slot.lines[1].theta, 0.232582f, 1e-6);
  EXPECT_EQ(slot.lines[1].code, 7);
  EXPECT_EQ(slot.lines[2].d, 1.5f);
  EXPECT_EQ(slot.lines[2].theta, ThetaFromD(1.5406f, 1.5f));
  EXPECT_EQ(slot.lines[3].d, 0.7f);
  EXPECT_FLOAT_EQ(slot.lines[3].theta, 1.5406f / 1.4f);
  // The file holds just the id of the next record: PastEnd together with the id NEXT shows that
  // the filtered last triple was used up too.
  ASSERT_EQ(reader.ReadHeader(header), file_error::PastEnd);
  EXPECT_EQ(header.id, "NEXT");
}

TEST_F(PhaseRecordTest, TheSearchRuleStopsAtTheFirstLineBelowDMinimum) {
  PhaseRecordReader reader(Open("A\r\nB\r\nC\r\n4, 1.5406, 0, 3\r\n3, 50, 0, 2, 0.1, 0, 1, 60, 0, 2.5, x, 0\r\n"
                                "NEXT\r\n"));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  PatternSlot slot;
  // With these flags d = 1 ends the reading of lines and theta is left at 0. The 2.5 after it
  // would pass the d limit, but its x is never converted.
  LineFilter search{1.5f, 1e30f, 0.5f, true, false};
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, search, 140), 0);
  ASSERT_EQ(slot.count, 1);
  EXPECT_EQ(slot.lines[1].theta, 0);
  EXPECT_EQ(reader.ReadHeader(header), file_error::PastEnd);
  EXPECT_EQ(header.id, "NEXT");
}

TEST_F(PhaseRecordTest, MoreLinesThanTheSlotHoldsKeepTheFirstThatPass) {
  PhaseRecordReader reader(Open("A\r\nB\r\nC\r\n5, 1.5406, 0, 5\r\n5, 10, 0, 4, 0.1, 0, 3, 30, 0, 2, 40, 0, 1, y, 0\r\n"
                                "NEXT\r\nB\r\nC\r\n0, 1, 0, 0\r\n"));
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  PatternSlot slot;
  slot.lines.resize(1);
  // At most two lines may be kept. The d = 4 line fails on intensity and takes no place, so 5 and
  // 3 fill the slot; the rest is passed over, the y unconverted, and the result is still 0.
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{0, 1000, 0.5f}, 2), 0);
  ASSERT_EQ(slot.count, 2);
  // Two lines need three elements, as element 0 holds no line.
  EXPECT_EQ(slot.lines.size(), 3u);
  EXPECT_EQ(slot.lines[1].d, 5);
  EXPECT_EQ(slot.lines[2].d, 3);
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "NEXT");
}

TEST_F(PhaseRecordTest, DamagedLinesStopTheReadingWithTheLinesSoFar) {
  struct Case {
    const char* lines;
    int code;
    float count;
  };
  // The first triple is good in each case and the second breaks, so one line stays. The last case
  // lacks the code of its second triple.
  const Case cases[] = {
      {"3, 10, 0, 2, x, 0, 1, 5, 0\r\n", file_error::TypeMismatch, 1},
      {"3, 10, 0, 2, 1e40, 0, 1, 5, 0\r\n", file_error::Overflow, 1},
      {"3, 10, 0, 2, 20\r\n", file_error::PastEnd, 1},
  };
  for (const Case& c : cases) {
    PhaseRecordReader reader(Open(std::string("A\r\nB\r\nC\r\n3, 1.5406, 0, 3\r\n") + c.lines));
    PhaseHeader header;
    ASSERT_EQ(reader.ReadHeader(header), 0);
    PatternSlot slot;
    EXPECT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{}, 140), c.code) << c.lines;
    EXPECT_EQ(slot.count, c.count) << c.lines;
    // After a failure the rest of the record counts as gone, even the sound triple 1, 5, 0 of the
    // first two cases.
    EXPECT_EQ(reader.LinesLeft(), 0);
  }
}

}  // namespace
}  // namespace tolvar
