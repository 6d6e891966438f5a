/*
 * Runs the JCPDS import command on fixture files and checks the status, the messages and the data
 * base. Import collects the two streams of one run; Ids, Bytes and the record reader then look at
 * the file it wrote. The tests cover how records are numbered, which of several files with the
 * same lines is kept, and that an append leaves the old bytes alone. The status is 0 when each
 * file was added, 1 when one was skipped, and 2 for bad usage or a data base that cannot be
 * written or added to.
 */
#include "standards/import_jcpds_command.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "data/phase_record.h"
#include "platform/temp_folder.h"
#include "standards/import_target.h"
#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

using testing::JcpdsFixture;

// Inputs come from the shared fixtures; the data bases are written into a temporary folder that
// belongs to one test.
class ImportJcpdsCommandTest : public ::testing::Test {
 protected:
  int Import(std::vector<std::string> args) {
    // Without this the messages of an earlier run in the same test could satisfy Said.
    out.str("");
    err.str("");
    return RunImportJcpdsCommand(args, out, err);
  }
  std::string Path(const char* name) const { return (folder.path / name).string(); }
  std::string Bytes(const char* name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  void Write(const char* name, std::string_view bytes) const {
    std::ofstream(Path(name), std::ios::binary) << bytes;
  }
  // Also checks that the whole list can be read, so a damaged append fails here even where the ids
  // are not compared.
  std::vector<std::string> Ids(const char* name) {
    std::vector<std::string> ids;
    EXPECT_EQ(ReadPhaseIds(files, Path(name), ids), 0);
    return ids;
  }
  bool Said(const std::string& text) const { return err.str().find(text) != std::string::npos; }

  testing::TempFolder folder;
  Files files;
  std::ostringstream out, err;
};

TEST_F(ImportJcpdsCommandTest, WritesOneRecordPerFile) {
  std::string nacl = JcpdsFixture("nacl.jcpds"), corundum = JcpdsFixture("al2o3.jcpds");
  // --rir holds for the files after it until the next one. The salt comes before the first and its
  // message shows no RIR, corundum gets 1, and the last two files get 0.
  ASSERT_EQ(Import({nacl, "--rir", "1", corundum, "--rir", "0", JcpdsFixture("fesi.jcpds"),
                    JcpdsFixture("Brucite4.jcpds"), "-o", Path("NEW.DB")}),
            0)
      << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("CP-0001  " + nacl + ": NA CL, 11 lines\n"), std::string::npos) << out.str();
  EXPECT_NE(out.str().find("CP-0002  " + corundum + ": CORUNDUM / AL2 O3, 12 lines, RIR 1\n"), std::string::npos);
  EXPECT_NE(out.str().find(Path("NEW.DB") + ": 4 phases added (CP-0001 to CP-0004), 0 files skipped\n"),
            std::string::npos);

  // The corundum record as the search reads it: strongest lines 2.5508, 1.6016 and 2.0853.
  InputFile file;
  ASSERT_EQ(file.Open(files, Path("NEW.DB")), 0);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  // Passes the lines of the salt, which is the first record, to reach corundum.
  ASSERT_EQ(reader.SkipLines(), 0);
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "CP-0002");
  EXPECT_EQ(header.elements, "AL O");
  EXPECT_EQ(header.title, "CORUNDUM / AL2 O3");
  EXPECT_EQ(header.n, 12);
  EXPECT_EQ(header.Lamda, 1.5406f);
  EXPECT_EQ(header.rir, 1);
  EXPECT_EQ(header.firstD, 3.4797f);
  PatternSlot slot;
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{}, 140), 0);
  ASSERT_EQ(slot.Count(), 12);
  // Starts above the first d of 3.4797, so the comparison holds for the first line too.
  float lastD = 100;
  for (int j = 1; j <= 12; ++j) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(j)];
    EXPECT_LT(line.d, lastD);
    lastD = line.d;
    // Codes 7, 5 and 3 go to the strongest, second and third line, 0 to the rest. The literals are
    // floats because the d values are stored as float; a double 2.5508 would not compare equal.
    float code = line.d == 2.5508f ? 7 : line.d == 1.6016f ? 5 : line.d == 2.0853f ? 3 : 0;
    EXPECT_EQ(line.code, code) << line.d;
  }
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.rir, 0);  // --rir 0 for the files after it
  EXPECT_EQ(Ids("NEW.DB"), (std::vector<std::string>{"CP-0001", "CP-0002", "CP-0003", "CP-0004"}));
}

TEST_F(ImportJcpdsCommandTest, NamesEveryFileItSkipsAndWhy) {
  std::string missing = Path("NONE.jcpds"), folderName = folder.path.string();
  // Six files: a path that does not exist, an empty file, a folder and a file without lines are
  // skipped; bad_rows and cscl are added with a note. One skipped file is enough for status 1.
  ASSERT_EQ(Import({missing, JcpdsFixture("malformed/empty.jcpds"), folderName, JcpdsFixture("malformed/bad_rows.jcpds"),
                    JcpdsFixture("malformed/no_lines.jcpds"), JcpdsFixture("cscl.jcpds"), "-o", Path("NEW.DB")}),
            1);
  EXPECT_TRUE(Said(missing + ": skipped: no such file\n")) << err.str();
  EXPECT_TRUE(Said("empty.jcpds: skipped: the file is empty\n"));
  EXPECT_TRUE(Said(folderName + ": skipped: it is a folder, not a file\n"));
  EXPECT_TRUE(Said("no_lines.jcpds: skipped: no line list (no DIHKL lines and no rows of d and intensity)\n"));
  // What is added despite its faults carries a note.
  EXPECT_TRUE(Said("bad_rows.jcpds: note: 4 rows left out (line 3: no d and intensity, ...); no formula found, so no elements\n"));
  EXPECT_TRUE(Said("cscl.jcpds: note: every line has intensity 100: the file gives no relative intensities\n"));
  EXPECT_NE(out.str().find(": 2 phases added (CP-0001 to CP-0002), 4 files skipped\n"), std::string::npos) << out.str();
  EXPECT_EQ(Ids("NEW.DB").size(), 2u);
}

TEST_F(ImportJcpdsCommandTest, CopiedLinesGoToTheFileWhoseCellFitsThem) {
  // Gold's lines under three names: Cu-Zn and aluminium carry them unchanged, with cells of their own.
  std::string gold = JcpdsFixture("Au.jcpds");
  // The two copies come before gold and still lose to it, so the winner cannot be chosen while the
  // files are taken one by one. Gold gets CP-0001 although it is third, and the salt CP-0002.
  ASSERT_EQ(Import({JcpdsFixture("cuzn.jcpds"), JcpdsFixture("Al.jcpds"), gold, JcpdsFixture("nacl.jcpds"), gold,
                    "-o", Path("NEW.DB")}),
            1);
  EXPECT_TRUE(Said("cuzn.jcpds: skipped: the same lines as CP-0001 (" + gold +
                   "), a file of GOLD / AU whose cell fits them better\n"))
      << err.str();
  EXPECT_TRUE(Said("Al.jcpds: skipped: the same lines as CP-0001 (" + gold + "), a file of GOLD / AU"));
  // A second gold file is a plain repeat: its cell fits no worse, so the message says nothing
  // about cells.
  EXPECT_TRUE(Said(gold + ": skipped: the same lines as CP-0001 (" + gold + ")\n"));
  EXPECT_NE(out.str().find("CP-0001  " + gold + ": GOLD / AU, 13 lines\n"), std::string::npos) << out.str();
  EXPECT_EQ(Ids("NEW.DB"), (std::vector<std::string>{"CP-0001", "CP-0002"}));
}

TEST_F(ImportJcpdsCommandTest, AppendsBeforeTheEndRecordAndKeepsEveryByte) {
  ASSERT_EQ(Import({JcpdsFixture("Au.jcpds"), "-o", Path("GOLD.DB")}), 0);
  // The ids are 33-1161*, CP-0041 and, from the gold file, CP-0001. The next number is 42: the
  // highest of the CP form plus one, neither the last record's number plus one nor anything taken
  // from 33-1161*.
  const std::string before = "33-1161*\r\nSI O\r\nQUARTZ / SI O2\r\n 3 , 1.5406 , 3.6 , 4.257\r\n"
                             " 4.257 , 22 , 5 , 3.342 , 100 , 7 , 2.457 , 8 , 0\r\n"
                             "CP-0041\r\nX\r\n\"MADE UP, BY HAND\"\r\n 1 , 1.5406 , 0 , 3\r\n 3 , 100 , 7\r\n" +
                             Bytes("GOLD.DB");
  const std::string after = "0000\r\nnotes after the end\r\n";
  Write("OLD.DB", before + after);
  std::string nacl = JcpdsFixture("nacl.jcpds");
  ASSERT_EQ(Import({nacl, JcpdsFixture("Au.jcpds"), "-o", Path("OLD.DB"), "--append"}), 1) << err.str();
  EXPECT_TRUE(Said("Au.jcpds: skipped: the same lines as CP-0001, already in " + Path("OLD.DB") + "\n")) << err.str();
  // Numbering goes on after the highest number of the importer's form.
  EXPECT_NE(out.str().find("CP-0042  " + nacl + ": NA CL, 11 lines\n"), std::string::npos) << out.str();
  std::string now = Bytes("OLD.DB");
  ASSERT_GT(now.size(), before.size() + after.size());
  EXPECT_EQ(now.substr(0, before.size()), before);
  EXPECT_EQ(now.substr(now.size() - after.size()), after);
  // The nine bytes are the id and CR LF. They stand right where the end record stood, with no
  // blank line between.
  EXPECT_EQ(now.substr(before.size(), 9), "CP-0042\r\n");
  EXPECT_EQ(Ids("OLD.DB"), (std::vector<std::string>{"33-1161*", "CP-0041", "CP-0001", "CP-0042"}));
}

TEST_F(ImportJcpdsCommandTest, AppendsToAnOpenLastLineAndToANewFile) {
  const std::string old = "Q1\r\nSI O\r\nQUARTZ\r\n 1 , 1.5406 , 0 , 3.342\r\n 3.342 , 100 , 7";
  Write("OPEN.DB", old);
  ASSERT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", Path("OPEN.DB"), "--append"}), 0) << err.str();
  // The 11 bytes more are CR LF to close the open line, then "CP-0001" and its own CR LF. Q1 is
  // not of the CP form, so numbering starts at 1.
  EXPECT_EQ(Bytes("OPEN.DB").substr(0, old.size() + 11), old + "\r\nCP-0001\r\n");
  EXPECT_EQ(Ids("OPEN.DB"), (std::vector<std::string>{"Q1", "CP-0001"}));
  // --append on a file that does not exist yet makes it.
  ASSERT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", Path("FRESH.DB"), "--append"}), 0) << err.str();
  EXPECT_EQ(Ids("FRESH.DB"), (std::vector<std::string>{"CP-0001"}));
}

TEST_F(ImportJcpdsCommandTest, AppendsToADataBaseLargerThanAnyReferenceFile) {
  // 17 MiB of notes after the end record: more than a reference file may hold, not a data base.
  const std::string old = "Q1\r\nSI O\r\nQUARTZ\r\n 1 , 1.5406 , 0 , 3.342\r\n 3.342 , 100 , 7\r\n0000\r\n" +
                          std::string(17u << 20, 'n') + "\r\n";
  // 17 << 20 is 17,825,792 bytes of notes. The import has to keep them, and the new record still
  // has to land in front of them to be listed.
  Write("BIG.DB", old);
  ASSERT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", Path("BIG.DB"), "--append"}), 0) << err.str();
  EXPECT_EQ(Ids("BIG.DB"), (std::vector<std::string>{"Q1", "CP-0001"}));
  EXPECT_GT(Bytes("BIG.DB").size(), old.size());
}

TEST_F(ImportJcpdsCommandTest, NothingAddedNothingChanged) {
  Write("KEEP.DB", "kept as it is");
  // Without --append the data base would be replaced, but there is nothing to put in it.
  EXPECT_EQ(Import({JcpdsFixture("malformed/empty.jcpds"), "-o", Path("KEEP.DB")}), 1);
  EXPECT_NE(out.str().find("KEEP.DB: nothing added, 1 file skipped\n"), std::string::npos) << out.str();
  EXPECT_EQ(Bytes("KEEP.DB"), "kept as it is");
  // A data base that cannot be written: status 2.
  EXPECT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", folder.path.string()}), 2);
  EXPECT_TRUE(Said(folder.path.string() + ": nothing added: "));
  EXPECT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", folder.path.string(), "--append"}), 2);
}

TEST_F(ImportJcpdsCommandTest, BadUsage) {
  const std::string file = JcpdsFixture("nacl.jcpds"), db = Path("NEW.DB");
  // 1e39 lies above the largest float, about 3.4e38, and 1e-50 below the smallest, about 1.4e-45,
  // so it would turn into 0. Both are refused as bad usage, like a negative or infinite value.
  const std::vector<std::vector<std::string>> cases = {
      {},
      {file},
      {"-o", db},
      {file, "-o"},
      {file, "-o", db, "-o", db},
      {file, "-o", db, "--bogus"},
      {"--rir", "x", file, "-o", db},
      {"--rir", "-1", file, "-o", db},
      {file, "-o", db, "--rir"},
      // Beyond the float range a RIR would be stored as another value (3.4E+38, 0).
      {"--rir", "1e39", file, "-o", db},
      {"--rir", "1e-50", file, "-o", db},
      {"--rir", "inf", file, "-o", db},
  };
  for (const std::vector<std::string>& args : cases) {
    EXPECT_EQ(Import(args), 2) << ::testing::PrintToString(args);
    EXPECT_EQ(err.str(), ImportJcpdsUsage);
  }
  // Checked once after the loop: no case, not even one that names a good input and this data base,
  // may have created it.
  EXPECT_FALSE(std::filesystem::exists(db));
}

// A data base to append to may hold any bytes; none of them reaches the terminal as a command.
TEST_F(ImportJcpdsCommandTest, ControlBytesOfTheDataBaseAreShownEscaped) {
  // The control bytes stand in the id. The count says 2 but a single triple follows, so the reader
  // is still asking for three numbers when the file ends.
  Write("EVIL.DB", "\x1B[2J\x1B]0;OWNED\x07\r\nSI O\r\nTITLE\r\n 2 , 1.5406 , 0 , 3\r\n 3 , 100 , 7\r\n");
  // Its record runs into the end of the file: what is appended would not read back, so nothing is.
  EXPECT_EQ(Import({JcpdsFixture("nacl.jcpds"), "-o", Path("EVIL.DB"), "--append"}), 2) << err.str();
  EXPECT_EQ(err.str().find('\x1B'), std::string::npos);
  EXPECT_EQ(err.str().find('\x07'), std::string::npos);
  // Each control byte appears as four plain characters, such as \x1B, so the id can still be
  // recognised in the note.
  EXPECT_TRUE(Said(": note: record 1 (\\x1B[2J\\x1B]0;OWNED\\x07): ")) << err.str();
}

}  // namespace
}  // namespace tolvar
