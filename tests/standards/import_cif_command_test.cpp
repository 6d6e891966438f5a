/*
 * Runs the CIF import command inside the test process on small structures and checks its exit
 * status, its messages and the data base it writes. Write puts the inputs into a temporary folder,
 * Import runs the command on them, and the result is read back as raw bytes, as a list of ids or
 * through the record reader. The status is 0 when each file was added, 1 when a file was skipped
 * and 2 for bad usage.
 */
#include "standards/import_cif_command.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/phase_record.h"
#include "fixtures/cif_texts.h"
#include "platform/temp_folder.h"
#include "source_folder.h"
#include "standards/import_target.h"

namespace tolvar {
namespace {

using testing::StructureCif;

// The order in the formula sum, Cl before Na, is the order expected in the record: "CL NA". Copper
// below is given no formula here, and its title is still expected to end in CU.
const std::string Halite = StructureCif("5.64 5.64 5.64 90 90 90", "F m -3 m", "Na1 Na+ 0 0 0 1.6\nCl1 Cl- 0.5 0.5 0.5 1.2\n",
                                        "_chemical_name_mineral Halite\n_chemical_formula_sum 'Cl Na'\n");
const std::string Copper = StructureCif("3.615 3.615 3.615 90 90 90", "F m -3 m", "Cu1 Cu 0 0 0 0.6\n",
                                        "_chemical_name_mineral Copper\n");

std::string ExamplesCif(const char* name) {
  return (tolvar::testing::SourceFolder() / "examples" / "cif" / name).string();
}

// The folder is new for each test, so names such as OLD.DB can be used again without one test
// seeing the files of another.
class ImportCifCommandTest : public ::testing::Test {
 protected:
  int Import(std::vector<std::string> args) {
    // Both streams are emptied first, so out and err hold the messages of the last run alone.
    out.str("");
    err.str("");
    return RunImportCifCommand(args, out, err);
  }
  std::string Path(const std::string& name) const { return (folder.path / name).string(); }
  std::string Write(const std::string& name, std::string_view bytes) const {
    // The stream is a temporary and closes at the end of this statement, so the bytes are on disk
    // before the path is handed to the command. Binary mode keeps CR LF and zero bytes as given.
    std::ofstream(Path(name), std::ios::binary) << bytes;
    return Path(name);
  }
  // A file that cannot be opened reads as an empty string.
  std::string Bytes(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }
  std::vector<std::string> Ids(const std::string& name) {
    std::vector<std::string> ids;
    EXPECT_EQ(ReadPhaseIds(files, Path(name), ids), 0);
    return ids;
  }
  bool Said(const std::string& text) const { return err.str().find(text) != std::string::npos; }

  ::tolvar::testing::TempFolder folder;
  Files files;
  std::ostringstream out, err;
};

TEST_F(ImportCifCommandTest, OneRecordPerStructureWithItsRir) {
  std::string halite = Write("halite.cif", Halite), corundum = ExamplesCif("amcsd_Corundum_0009325_via_dansdiff_fixed.cif");
  // Ids follow the order of the command line: corundum becomes CP-0001 and halite CP-0002.
  ASSERT_EQ(Import({corundum, halite, "-o", Path("NEW.DB")}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("CP-0001  " + corundum + ": CORUNDUM / AL2 O3, 36 lines, RIR 1\n"), std::string::npos)
      << out.str();
  EXPECT_NE(out.str().find("CP-0002  " + halite + ": HALITE / CL NA, 15 lines, RIR 4.55\n"), std::string::npos)
      << out.str();

  InputFile file;
  ASSERT_EQ(file.Open(files, Path("NEW.DB")), 0);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  // The lines of corundum have to be passed before the header of halite can be read.
  ASSERT_EQ(reader.SkipLines(), 0);
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.id, "CP-0002");
  EXPECT_EQ(header.elements, "CL NA");
  EXPECT_EQ(header.Lamda, 1.5406f);
  EXPECT_EQ(header.rir, 4.55f);
  // For a cubic cell d is a / sqrt(h² + k² + l²); for 111 that is 5.64 / 1.732 = 3.256.
  EXPECT_NEAR(header.firstD, 5.64 / std::sqrt(3.0), 1e-5);  // 111
  PatternSlot slot;
  ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{}, 140), 0);
  // 200 is the strongest line; 220 and 222 come next; each line once, in decreasing d.
  int strongest = 0;
  // Lines count from 1. Code 7 marks the strongest line, which is 200 at 5.64 / 2 = 2.82 with
  // intensity 100, and exactly one line may carry it.
  for (int j = 1; j <= slot.Count(); ++j) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(j)];
    if (line.code == 7) {
      ++strongest;
      EXPECT_EQ(line.d, 2.82f);
      EXPECT_EQ(line.intensity, 100);
    }
    if (j > 1) {
      // Strictly less: reflections of equal d must have been joined into one line.
      EXPECT_LT(line.d, slot.lines[static_cast<std::size_t>(j - 1)].d);
    }
    EXPECT_GE(line.intensity, 1);
  }
  EXPECT_EQ(strongest, 1);
}

TEST_F(ImportCifCommandTest, EveryBadStructureIsSkippedWithItsReason) {
  struct Case {
    const char* name;
    std::string text;
    // Compared as the beginning of the reason, so a case may leave out the end of a long message,
    // as binary.cif does.
    std::string why;
  };
  // One plain copper atom at the origin, so that the cases using it can fail by their cell or
  // symmetry alone.
  const std::string sites = "Cu1 Cu 0 0 0 0.5\n";
  // In flat.cif the angles add up to 360 degrees, so the three axes lie in one plane and enclose
  // no volume. In hexagonal.cif the sixfold axis needs an angle of 120 degrees, which a cube does
  // not have. In huge.cif the count is near 4/3 * pi * 400³ / 0.8499³, about 437 million. The text
  // of binary.cif is given with its length, 22, because it holds a zero byte that would otherwise
  // end it.
  const Case cases[] = {
      {"nocell.cif", "data_x\n_symmetry_space_group_name_H-M 'P 1'\nloop_\n_atom_site_label\n_atom_site_fract_x\n"
                     "_atom_site_fract_y\n_atom_site_fract_z\nCu1 0 0 0\n",
       "no cell: _cell_length_a is missing"},
      {"badcell.cif", StructureCif("4 4 -4 90 90 90", "P 1", sites), "no cell: _cell_length_c '-4' is no length of 0.5 to 1000 angstrom"},
      {"flat.cif", StructureCif("4 4 4 120 120 120", "P 1", sites), "no cell: its three angles close no cell"},
      {"noatoms.cif", "data_x\n_cell_length_a 4\n_cell_length_b 4\n_cell_length_c 4\n", "no atom sites"},
      {"element.cif", StructureCif("4 4 4 90 90 90", "P 1", "Qq1 Qq 0 0 0 0.5\n"),
       "the element of site 'Qq1' ('Qq') is not known"},
      {"noposition.cif", StructureCif("4 4 4 90 90 90", "P 1", "Cu1 Cu ? 0 0 0.5\n"), "site 'Cu1' has no position"},
      {"hexagonal.cif", StructureCif("4 4 4 90 90 90", "P 6/m m m", sites),
       "the symmetry does not fit the cell (operation x-y,x,z changes its shape)"},
      {"unknowngroup.cif", StructureCif("4 4 4 90 90 90", "P 7", sites),
       "the space group 'P 7' is not known and no symmetry operations are listed"},
      {"badoperation.cif",
       StructureCif("4 4 4 90 90 90", "P 7", sites, "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,z'\n'x+1/5,y,z'\n"),
       "the symmetry operation 'x+1/5,y,z' cannot be read"},
      {"nogroup.cif", StructureCif("4 4 4 90 90 90", "P 7", sites, "loop_\n_symmetry_equiv_pos_as_xyz\n'x,y,z'\n'x+y,y,z'\n"),
       "the symmetry operations form no space group"},
      {"huge.cif", StructureCif("400 400 400 90 90 90", "P 1", sites),
       "the cell is too large: about 436604742 reflections to d 0.8499 (at most 2000000)"},
      {"jcpds.cif", "VERSION: 4\nCOMMENT: quartz\nDIHKL: 3.34 100 1 0 1\n", "it is not a CIF (CIF:1:1: expected block header (data_))"},
      {"binary.cif", std::string("data_x\n\x01\x02\xff\xfe loop_ \0 _x", 22), "it is not a CIF"},
      {"empty.cif", "", "the file is empty"},
      {"blank.cif", " \n\t\n", "the file is empty"},
  };
  std::vector<std::string> args;
  for (const Case& c : cases) args.push_back(Write(c.name, c.text));
  args.push_back(Path("NONE.cif"));
  // Without --append the data base would be replaced, so its old bytes show that nothing is
  // written when no structure is left.
  Write("KEEP.DB", "kept as it is");
  args.insert(args.end(), {"-o", Path("KEEP.DB")});
  EXPECT_EQ(Import(args), 1);
  for (const Case& c : cases) EXPECT_TRUE(Said(std::string(c.name) + ": skipped: " + c.why)) << c.name << "\n" << err.str();
  EXPECT_TRUE(Said("NONE.cif: skipped: no such file\n"));
  // One more than the cases, for NONE.cif, which does not exist: 16 files.
  EXPECT_NE(out.str().find("KEEP.DB: nothing added, " + std::to_string(std::size(cases) + 1) + " files skipped\n"),
            std::string::npos)
      << out.str();
  EXPECT_EQ(Bytes("KEEP.DB"), "kept as it is");
}

TEST_F(ImportCifCommandTest, AppendsAndSkipsWhatIsThere) {
  std::string halite = Write("halite.cif", Halite), copper = Write("copper.cif", Copper);
  ASSERT_EQ(Import({halite, "-o", Path("OLD.DB")}), 0) << err.str();
  const std::string before = Bytes("OLD.DB");
  const std::string after = "0000\r\nnotes after the end\r\n";
  // Puts an end record and notes behind the first record, so the append has to go in between.
  Write("OLD.DB", before + after);
  // The same structure twice on the command line and once in the data base.
  ASSERT_EQ(Import({copper, halite, copper, "-o", Path("OLD.DB"), "--append"}), 1) << err.str();
  EXPECT_TRUE(Said("halite.cif: skipped: the same lines as CP-0001, already in " + Path("OLD.DB") + "\n")) << err.str();
  EXPECT_TRUE(Said("copper.cif: skipped: the same lines as CP-0002 (" + copper + ")\n")) << err.str();
  EXPECT_NE(out.str().find("CP-0002  " + copper + ": COPPER / CU, 6 lines, RIR "), std::string::npos) << out.str();
  std::string now = Bytes("OLD.DB");
  // Old bytes in front and behind unchanged: the new record was put in before "0000".
  EXPECT_EQ(now.substr(0, before.size()), before);
  EXPECT_EQ(now.substr(now.size() - after.size()), after);
  EXPECT_EQ(Ids("OLD.DB"), (std::vector<std::string>{"CP-0001", "CP-0002"}));
}

TEST_F(ImportCifCommandTest, SettingsAndBadUsage) {
  std::string copper = Write("copper.cif", Copper);
  // A longer wavelength reaches fewer lines; the record keeps it.
  ASSERT_EQ(Import({copper, "-o", Path("CO.DB"), "--wavelength", "1.78897", "--dmin", "1.0", "--geometry", "debye-scherrer",
                    "--monochromator", "26.6", "--min-intensity", "0"}),
            0)
      << err.str();
  // The limit of 1.0 cuts off the sixth line: 222 lies at 3.615 / sqrt(12) = 1.044 and 400 at
  // 3.615 / 4 = 0.904.
  EXPECT_NE(out.str().find("COPPER / CU, 5 lines"), std::string::npos) << out.str();
  InputFile file;
  ASSERT_EQ(file.Open(files, Path("CO.DB")), 0);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  ASSERT_EQ(reader.ReadHeader(header), 0);
  EXPECT_EQ(header.Lamda, 1.78897f);

  // Options without a value, given twice, out of range or unknown. --rir is an option of the JCPDS
  // import and is refused here.
  const std::vector<std::vector<std::string>> bad = {
      {},
      {copper},
      {copper, "-o"},
      {copper, "-o", "A.DB", "-o", "B.DB"},
      {copper, "-o", "A.DB", "--wavelength", "0"},
      {copper, "-o", "A.DB", "--wavelength", "x"},
      {copper, "-o", "A.DB", "--dmin", "-1"},
      {copper, "-o", "A.DB", "--geometry", "laue"},
      {copper, "-o", "A.DB", "--monochromator", "180"},
      {copper, "-o", "A.DB", "--min-intensity", "100"},
      {copper, "-o", "A.DB", "--rir", "1"},
  };
  for (const std::vector<std::string>& args : bad) {
    EXPECT_EQ(Import(args), 2) << ::testing::PrintToString(args);
    // The whole error text must be the usage, with no other message before or after it.
    EXPECT_EQ(err.str(), ImportCifUsage);
  }
}

}  // namespace
}  // namespace tolvar
