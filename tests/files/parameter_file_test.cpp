#include "files/parameter_file.h"

#include <fstream>
#include <iterator>
#include <sstream>

#include "data/parameter_reset.h"
#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "data/trim_blanks.h"
#include "frame/screen_fixture.h"
#include "platform/file_error_codes.h"

namespace tolvar {
namespace {

class ParameterFileTest : public testing::ScreenTest {
 protected:
  ParameterFileTest() { resetParameters(session.state); }

  ItemTable& Table() { return session.state.parameterTable; }
  std::string Entry(int item) { return std::string(TrimBlanks(Table()[item].value)); }
  std::string FileText(std::string_view name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void WriteFile(std::string_view name, std::string_view text) {
    std::ofstream(PathOf(name), std::ios::binary) << text;
  }
  // The handler's message at column 14 and the file name after it at column 45.
  void ExpectFailure(std::string_view message, std::string_view name) {
    EXPECT_EQ(Text(23, 14, static_cast<int>(message.size())), message) << console.RowText(23);
    EXPECT_EQ(console.At(23, 14).fg, 14);
    EXPECT_EQ(console.At(23, 14).bg, 4);
    EXPECT_EQ(Text(23, 45, static_cast<int>(name.size())), name) << console.RowText(23);
    EXPECT_EQ(console.At(23, 45).fg, 15);
    EXPECT_EQ(console.At(23, 45).bg, 0);
    EXPECT_EQ(session.state.lastFileError, 0);
    EXPECT_EQ(speaker.bells, 1);
  }
};

TEST(ParameterFileName, ReplacesTheExtensionOfTheSampleName) {
  EXPECT_EQ(ParameterFileName("SAMPLE1.DI"), "SAMPLE1.PAR");
  EXPECT_EQ(ParameterFileName("  TEST.UNA "), "TEST.PAR");
  EXPECT_EQ(ParameterFileName("NOEXT"), "NOEXT.PAR");
  EXPECT_EQ(ParameterFileName(""), ".PAR");
}

TEST_F(ParameterFileTest, WritesTwentyLabelledLinesAndReadsThemBack) {
  const char* texts[] = {"", "SAMPLE1.DI", "CA C O", "1", ".05", "10", "70", "1", ".95", "0 1", "1 1",
                         "1.98995", "40", "0", "1", "12.5", "1.2", "9", ".5", "1", "6"};
  for (int item = 1; item <= ParameterItems; ++item) Table()[item].value = texts[item];
  writeSampleParameters(session, "SAMPLE1.DI");
  EXPECT_EQ(speaker.bells, 0);

  std::string expected;
  for (int item = 1; item <= ParameterItems; ++item)
    expected += std::string(ParameterLabels[item]) + " " + texts[item] + "\r\n";
  EXPECT_EQ(FileText("SAMPLE1.PAR"), expected);

  for (int item = 1; item <= ParameterItems; ++item) Table()[item].value = "x";
  readSampleParameters(session, "SAMPLE1.DI");
  EXPECT_EQ(speaker.bells, 0);
  for (int item = 1; item <= ParameterItems; ++item) {
    // Item 1 keeps the name of the sample read (parameters-screen.md, "F5 keeps the sample's name").
    EXPECT_EQ(Entry(item), item == 1 ? "x" : texts[item]) << item;
    EXPECT_EQ(Table()[item].label, ParameterLabels[item]);
  }
}

TEST_F(ParameterFileTest, ReadingKeepsWhatFollowsTheFirstColonOfEachField) {
  WriteFile("S.PAR",
            "Any label: A:\\X.DI\r\n"
            "no colon here\n"
            "   3-Highest :: 2 \r\n"
            "Weights: 1,5\r\n"  // a comma ends the field; the rest is the next field
            "\r\n");
  Table()[1].value = "S.DI";
  readSampleParameters(session, "S.DI");
  EXPECT_EQ(Table()[1].value, "S.DI");  // the file's name for the sample is not taken
  EXPECT_EQ(Table()[2].value, "no colon here");
  EXPECT_EQ(Table()[3].value, ": 2");
  EXPECT_EQ(Table()[4].value, " 1");
  EXPECT_EQ(Table()[5].value, "5");
  EXPECT_EQ(Table()[6].value, "");
  // The file ends before entry 7, which keeps its text with the ones after it.
  EXPECT_EQ(Entry(7), "3");
  EXPECT_EQ(Entry(20), "8");
  ExpectFailure("Input past end of file", "S.PAR");
}

TEST_F(ParameterFileTest, AMissingFileLeavesTheTableAndNamesTheFile) {
  Table()[1].value = "KEEP.DI";
  readSampleParameters(session, "NOPE.DI");
  EXPECT_EQ(Entry(1), "KEEP.DI");
  EXPECT_EQ(Entry(4), ".025");
  ExpectFailure("File not found", "NOPE.PAR");
}

TEST_F(ParameterFileTest, AFailedWriteNamesTheFileWithinTheRow) {
  std::string name = "NO_SUCH_FOLDER_WITH_A_RATHER_LONG_NAME/SAMPLE.DI";
  writeSampleParameters(session, name);
  ExpectFailure("Path not found", "NO_SUCH_FOLDER_WITH_A_RATHE");
  EXPECT_EQ(console.RowText(23).substr(44), ParameterFileName(name).substr(0, 36));
  EXPECT_EQ(console.RowText(24), std::string(80, ' '));
}

// Files whose disk fills up after a number of writes.
class FillingFiles : public Files {
 public:
  FillingFiles(std::string folder, int writesLeft) : Files(std::move(folder)), writesLeft_(writesLeft) {}
  int OnWrite(std::FILE* file, std::string_view bytes) override {
    if (writesLeft_-- <= 0) return file_error::DiskFull;
    return Files::OnWrite(file, bytes);
  }

 private:
  int writesLeft_;
};

TEST_F(ParameterFileTest, AWriteThatFailsHalfWayKeepsTheOldFile) {
  WriteFile("OLD.PAR", "old");
  FillingFiles filling(folder.path.string(), 5);
  Session full{console, keyboard, clock, speaker, filling, {}};
  resetParameters(full.state);
  writeSampleParameters(full, "OLD.DI");
  EXPECT_EQ(FileText("OLD.PAR"), "old");
  EXPECT_EQ(Text(23, 14, 9), "Disk full");
  EXPECT_EQ(Text(23, 45, 7), "OLD.PAR");
  EXPECT_EQ(full.state.lastFileError, 0);
  EXPECT_EQ(speaker.bells, 1);  // one failure, one message: the later lines are not tried
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

}  // namespace
}  // namespace tolvar
