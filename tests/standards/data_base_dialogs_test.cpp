/*
 * Types keys into the data base menu and checks the screen, the files written and what can be read
 * back from them. RunMenu feeds the keys to StandardsTask; RecordIds then walks the file with the
 * record reader, and Find looks up one phase through the phase dialog and leaves it in slot 1. The
 * offset table at the top checks EndMarkerOffset on plain text, without screen or files, because
 * an appended phase has to go in front of the end record to be found.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>
#include <string>
#include <vector>

#include "data/phase_record.h"
#include "files/read_phase_dialog.h"
#include "identify/identify_command.h"
#include "platform/files.h"
#include "sample/sample_fixture.h"
#include "source_folder.h"
#include "standards/data_base_end_marker.h"
#include "standards/standards_task.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::ScreenTest;
using testing::WriteFile;

// expected is a byte offset: the start of the line holding the end record, or the size of the text
// when it has none.
struct MarkerCase {
  const char* name;
  std::string text;
  std::size_t expected;
};

TEST(EndMarkerOffsetTest, FindsTheEndRecordWhereTheReaderWould) {
  const std::string rec = "A1\r\nFE\r\nIRON\r\n2, 1.5418, 1, 2.5\r\n2.5, 100, 7, 2.0, 50, 5\r\n";
  const std::string zoned = "CP-0002\r\nSI O\r\nQUARTZ / SI O2\r\n 2             1.5406        3.4           4.255 \r\n"
                            " 4.255 , 16 , 5 , 3.3435 , 100 , 7 \r\n";
  const std::vector<MarkerCase> cases = {
      {"none", rec, rec.size()},
      {"empty", "", 0},
      {"marker", rec + "0000\r\nB2\r\n", rec.size()},
      {"marker with blanks and no line end", rec + "\r\n 0000 ", rec.size() + 2},
      {"blank lines between records", rec + "\r\n\r\n" + rec + "0000\r\n", 2 * rec.size() + 4},
      // Triples over several lines, one of them a lone 0000 (a code): still inside the record.
      {"0000 among the numbers", "A1\r\nFE\r\nIRON\r\n2, 1.5418, 1, 2.5\r\n2.5, 100,\r\n0000\r\n2.0, 50, 5\r\n0000\r\n",
       std::string("A1\r\nFE\r\nIRON\r\n2, 1.5418, 1, 2.5\r\n2.5, 100,\r\n0000\r\n2.0, 50, 5\r\n").size()},
      {"triples begun on line 4", "A1\r\nFE\r\nIRON\r\n1, 1.5418, 1, 2.5, 2.5\r\n100, 7\r\n0000\r\n", 46},
      {"no lines", "A1\r\nFE\r\nIRON\r\n0, 1.5418, 1, 0\r\n0000\r\n", 31},
      {"record cut short", "A1\r\nFE\r\n", 8},
      // Line 4 in print zones, as the program and the demo data bases write it: no comma after
      // the count (before, the count was read up to the first comma and swallowed the rest).
      {"count in a print zone", zoned + "0000\r\n" + rec, zoned.size()},
      {"quoted end record", rec + "\"0000\"\r\n", rec.size()},
      {"line ends of CR only", "A1\rFE\rIRON\r1, 1.5418, 1, 2.5\r2.5, 100, 7\r0000\r", 41},
      {"damaged count", "A1\r\nFE\r\nIRON\r\nabc, 1.5418, 1, 2.5\r\n0000\r\n", 35},
  };
  for (const MarkerCase& c : cases) EXPECT_EQ(EndMarkerOffset(c.text), c.expected) << c.name;
}

// Two lines typed in d-spacing: header, unit 4, then position and intensity of each line.
std::string PhaseKeys(const std::string& id, const std::string& d1, const std::string& d2) {
  // Leaves out the count, which the caller types first. The second line gets the higher intensity,
  // 100 against 50, so it must come back as the strongest one whatever its d.
  return id + "<Enter>MY PHASE / X<Enter>fe<Enter>1.5418<Enter>2.5<Enter>4<Enter>" + d1 + "<Enter>50<Enter>" + d2 +
         "<Enter>100<Enter>";
}

// A phase of three lines (d, intensity pairs) typed in d-spacing, its count first.
std::string ThreeLineKeys(const std::string& id, const std::string& lines) {
  return "3<Enter>" + id + "<Enter>SEARCHED / X<Enter>fe<Enter>1.5418<Enter>1<Enter>4<Enter>" + lines;
}

// Works on files in the folder of the screen fixture; session and its slots live through one test,
// so a later Find overwrites slot 1.
class DataBaseDialogsTest : public ScreenTest {
 protected:
  // Expects Run to give false, because these keys leave the task waiting in its menu or in a
  // dialog; the screen can then be checked as it stands. Find expects true, since its dialog comes
  // to an end.
  void RunMenu(const std::string& keys) {
    Keys(keys);
    EXPECT_FALSE(Run([&] { StandardsTask(session); }));
  }

  // Reads the phase with the search of the phase dialog.
  bool Find(const std::string& file, const std::string& id) {
    // The dialog takes the id and the file name from the session, so no keys are typed here.
    // Success is the 7 passed in coming back as the result.
    session.state.lastPhaseId = id;
    session.state.slots[1].fileName = file;
    int result = 0;
    EXPECT_TRUE(Run([&] { result = ReadPhaseDialog(session, 1, 7, 0); })) << id << " not found";
    return result == 7;
  }

  std::vector<std::string> RecordIds(const std::string& file) {
    std::vector<std::string> ids;
    InputFile in;
    EXPECT_EQ(in.Open(files, file), 0);
    PhaseRecordReader reader(in);
    PhaseHeader header;
    // Ends at the end record as well as at the end of the file, so phases behind "0000" are not
    // listed. SkipLines has to pass the triples before the next header can be read.
    while (reader.ReadHeader(header) == 0) {
      ids.push_back(header.id);
      EXPECT_EQ(reader.SkipLines(), 0);
    }
    return ids;
  }
};

TEST_F(DataBaseDialogsTest, ACreatedDataBaseReadsBackThroughTheSearch) {
  // The keys stop at the choice box, so its text, its colour and the input mark are checked while
  // it waits.
  RunMenu("b<Enter>");
  EXPECT_EQ(Text(8, 10, 48), " 1- CREATE New Standards Data-Base File.        ");
  EXPECT_EQ(Text(11, 10, 47), "Input value corresponding to your choice:      ");
  EXPECT_EQ(console.At(11, 10).bg, 4);
  EXPECT_TRUE(session.state.inputMark);
  RunMenu("b<Enter>1<Enter>");
  EXPECT_EQ(Text(4, 1, 43), " New Standards Data-Base File Name: NEW.DB ");

  // The count 2 comes before the keys of each phase; a count of 0 ends the entry and goes back to
  // the menu.
  RunMenu("b<Enter>1<Enter>MY.DB<Enter>2<Enter>" + PhaseKeys("PH1", "2.5", "3.1") + "2<Enter>" +
          PhaseKeys("PH2", "2.2", "1.8") + "0<Enter>");
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");  // back in the menu
  EXPECT_FALSE(session.state.inputMark);
  EXPECT_EQ(RecordIds("MY.DB"), (std::vector<std::string>{"PH1", "PH2"}));

  ASSERT_TRUE(Find("MY.DB", "PH1"));
  const PatternSlot& slot = session.state.slots[1];
  // Twelve characters were typed; the title comes back filled with blanks to 20.
  EXPECT_EQ(slot.title, "MY PHASE / X        ");
  EXPECT_EQ(slot.elements, "FE");
  EXPECT_EQ(slot.rir, 2.5f);
  ASSERT_EQ(slot.count, 2);
  // Typed as 2.5 with 50 and then 3.1 with 100: the lines change places, and code 7 goes with the
  // intensity of 100, not with the first line typed.
  EXPECT_EQ(slot.lines[1].d, 3.1f);  // by decreasing d, with the peak codes
  EXPECT_EQ(slot.lines[1].code, 7);
  EXPECT_EQ(slot.lines[2].d, 2.5f);
  EXPECT_EQ(slot.lines[2].code, 5);
  ASSERT_TRUE(Find("MY.DB", "PH2"));
  EXPECT_EQ(session.state.slots[1].lines[2].intensity, 100);

}

TEST_F(DataBaseDialogsTest, ASearchOverABuiltDataBaseFindsItsPhase) {
  RunMenu("b<Enter>1<Enter>SRCH.DB<Enter>" +
          ThreeLineKeys("PH3", "3.1<Enter>100<Enter>2.5<Enter>40<Enter>1.9<Enter>20<Enter>") +
          ThreeLineKeys("PH4", "2.8<Enter>100<Enter>2.2<Enter>60<Enter>1.6<Enter>30<Enter>") + "0<Enter>");
  ASSERT_EQ(RecordIds("SRCH.DB"), (std::vector<std::string>{"PH3", "PH4"}));

  // The sample repeats the three lines typed for PH4 (2.8, 2.2 and 1.6 with 100, 60 and 30) and
  // shares no d with PH3, so PH3 must stay out of the answer.
  WriteFile(*this, "ONE.DI", "S\r\nFE\r\nPH4 ALONE\r\n3, 1.5418, 0\r\n2.8, 100, 2.2, 60, 1.6, 30\r\n");
  std::ostringstream out, err;
  ASSERT_EQ(RunIdentifyCommand({PathOf("ONE.DI").string(), "--db", PathOf("SRCH.DB").string(), "--json"}, out, err),
            0)
      << err.str();
  EXPECT_NE(out.str().find("\"PH4"), std::string::npos) << out.str();
  EXPECT_EQ(out.str().find("\"PH3"), std::string::npos) << out.str();
}

TEST_F(DataBaseDialogsTest, CreateRefusesAnExistingFile) {
  WriteFile(*this, "OLD.DB", "keep");
  RunMenu("b<Enter>1<Enter>OLD.DB<Enter>");
  EXPECT_EQ(Text(23, 14, 47), " File already exists: APPEND adds phases to it ");
  // The refusal rings once and leaves the bytes of the old file as they were.
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_EQ(FileText(*this, "OLD.DB"), "keep");

  // A folder that does not exist is an error of the path, not of the name: the question returns
  // with NEW.DB still in the field.
  RunMenu("b<Enter>1<Enter>NODIR/NEW.DB<Enter>");
  EXPECT_EQ(Text(23, 14, 14), "Path not found");
  EXPECT_EQ(Text(4, 37, 6), "NEW.DB");  // asked again

  RunMenu("b<Enter>1<Enter> <Enter>");  // an empty name ends the dialog
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");
  // Neither the refused path nor the blank name may leave a file behind.
  EXPECT_FALSE(std::filesystem::exists(PathOf("NEW.DB")));
}

TEST_F(DataBaseDialogsTest, AnAppendedPhaseGoesBeforeTheEndRecordAndKeepsEveryOtherByte) {
  // The last triple is left open so that the file needs no repair by the append: the test puts the
  // line end in itself, and the old bytes can be compared as a prefix and a suffix around the new
  // record.
  const std::string before = "A1\r\nFE\r\nIRON\r\n1, 1.5418, 1, 2.5\r\n2.5, 100, 7";  // no line end
  const std::string after = "0000\r\nZZ\r\nAFTER THE END\r\n";
  WriteFile(*this, "OLD.DB", before + "\r\n" + after);
  RunMenu("b<Enter>2<Enter>NOPE.DB<Enter>");
  EXPECT_EQ(Text(23, 14, 47), " File not found: CREATE makes a new data base  ");

  RunMenu("b<Enter>2<Enter>OLD.DB<Enter>2<Enter>" + PhaseKeys("NEW-1", "2.5", "3.1") + "0<Enter>");
  const std::string text = FileText(*this, "OLD.DB");
  ASSERT_GT(text.size(), before.size() + after.size());
  EXPECT_EQ(text.substr(0, before.size() + 2), before + "\r\n");
  EXPECT_EQ(text.substr(text.size() - after.size()), after);
  // ZZ stands behind the end record and is not listed; NEW-1 is, which shows that it went in front
  // of "0000".
  EXPECT_EQ(RecordIds("OLD.DB"), (std::vector<std::string>{"A1", "NEW-1"}));
  EXPECT_TRUE(Find("OLD.DB", "NEW-1"));
}

// Before: the end-record scan read the demo data base's print-zone counts wrongly, so the phase
// went after "0000", where no search can reach it.
TEST_F(DataBaseDialogsTest, APhaseAppendedToADemoDataBaseWithAnEndRecordCanBeRead) {
  const std::filesystem::path demo =
      tolvar::testing::SourceFolder() / "examples" / "QUANREF.DB";
  // Works on a copy, so the demo data base of the source folder keeps its bytes.
  std::filesystem::copy_file(demo, PathOf("QUANREF.DB"));
  WriteFile(*this, "QUANREF.DB", FileText(*this, "QUANREF.DB") + "0000\r\n");
  RunMenu("b<Enter>2<Enter>QUANREF.DB<Enter>2<Enter>" + PhaseKeys("ZZ-0002", "2.5", "3.1") + "0<Enter>");
  EXPECT_EQ(RecordIds("QUANREF.DB").back(), "ZZ-0002");
  EXPECT_TRUE(Find("QUANREF.DB", "ZZ-0002"));
  const std::string text = FileText(*this, "QUANREF.DB");
  // The last six bytes, four digits and CR LF, are still the end record.
  EXPECT_EQ(text.substr(text.size() - 6), "0000\r\n");
}

TEST_F(DataBaseDialogsTest, AppendingToAFileWithoutLineEndOrMarkerStartsANewLine) {
  WriteFile(*this, "OLD.DB", "A1\r\nFE\r\nIRON\r\n1, 1.5418, 1, 2.5\r\n2.5, 100, 7");
  RunMenu("b<Enter>2<Enter>OLD.DB<Enter>2<Enter>" + PhaseKeys("NEW-1", "2.5", "3.1") + "0<Enter>");
  // Were the new id written straight after the open line, it would join the last code as "7NEW-1"
  // and the record would lose its first line.
  EXPECT_EQ(RecordIds("OLD.DB"), (std::vector<std::string>{"A1", "NEW-1"}));
}

TEST_F(DataBaseDialogsTest, AnyOtherChoiceDoesNothing) {
  // 3 and 7 are no choices of the box. The second b works only if the first wrong choice has
  // already led back to the menu.
  RunMenu("b<Enter>3<Enter>b<Enter>7<Enter>");
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");
  EXPECT_FALSE(session.state.inputMark);
}

}  // namespace
}  // namespace tolvar
