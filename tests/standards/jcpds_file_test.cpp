#include "standards/jcpds_file.h"

#include <gtest/gtest.h>

#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

using testing::JcpdsFixtureText;

struct FormatCase {
  const char* file;
  bool keyed;
  const char* name;
  std::size_t rows;
  double firstD, firstIntensity, lastD;
};

// Real files of every layout: keyed versions 4 and 5.1, a keyed file with plain rows instead of
// DIHKL lines, the older layouts with and without the lone version line (one with keys in its
// preamble), tabs, CR LF, LF and mixed line ends, a missing last line end.
TEST(JcpdsFileTest, ReadsTheLineListOfEveryLayout) {
  const FormatCase cases[] = {
      {"nacl.jcpds", true, "NaCl (JCPDS 5-0628, EOS from dcal)", 11, 3.258, 13, 0.9969},
      {"Brucite4.jcpds", true, "Brucite", 3, 4.77, 90, 2.365},
      {"Be_Generic.jcpds", true, "Beryllium (JCPDS 22-111 EOS - unknown)", 8, 1.9795, 30, 0.9541},
      {"al2o3.jcpds", false, "Al2O3 corundum (JCPDS 46-1212, EOS)", 12, 3.4797, 45, 1.099},
      {"fesi.jcpds", false, "FeSi (JCPDS 38-1397)", 8, 3.174, 22, 0.8194},
      {"BN-cubic.jcpds", false, "Boron Nitride (cubic) (JCPDS 35-1365, EOS n/a)  !", 6, 2.0872, 100, 0.8296},
      {"opv1.jcpds", false, "Perovskite_orthorhombic (GSAS calculation, EOS from Mao et", 35, 3.9261, 3, 1.3869},
      {"mgsio3-cmc.jcpds", false, "Perovskite_orthorhombic (GSAS calculation, EOS from Mao et al)", 16, 4.042, 10, 1.53},
  };
  for (const FormatCase& c : cases) {
    SCOPED_TRACE(c.file);
    JcpdsFile file;
    ASSERT_EQ(ReadJcpdsText(JcpdsFixtureText(c.file), file), "");
    EXPECT_EQ(file.keyed, c.keyed);
    EXPECT_EQ(file.name, c.name);
    ASSERT_EQ(file.rows.size(), c.rows);
    EXPECT_DOUBLE_EQ(file.rows.front().d, c.firstD);
    EXPECT_DOUBLE_EQ(file.rows.front().intensity, c.firstIntensity);
    EXPECT_DOUBLE_EQ(file.rows.back().d, c.lastD);
    EXPECT_TRUE(file.rows.front().hasHkl);
    EXPECT_TRUE(file.problems.empty()) << file.problems.front();
  }
}

TEST(JcpdsFileTest, KeepsTheCellAndTheIndicesOfAKeyedFile) {
  JcpdsFile file;
  ASSERT_EQ(ReadJcpdsText(JcpdsFixtureText("sio2-qtz.jcpds"), file), "");
  EXPECT_EQ(file.cell.symmetry, "HEXAGONAL");
  EXPECT_DOUBLE_EQ(file.cell.a, 4.91344);
  EXPECT_DOUBLE_EQ(file.cell.c, 5.40524);
  EXPECT_EQ(file.cell.b, 0);
  const JcpdsRow& second = file.rows[1];  // DIHKL: 3.3435 100. 1.00 0.00 1.00
  EXPECT_EQ(second.lineNumber, 10);
  EXPECT_TRUE(second.hasHkl);
  EXPECT_EQ(second.h, 1);
  EXPECT_EQ(second.k, 0);
  EXPECT_EQ(second.l, 1);
}

struct TextCase {
  const char* what;
  std::string_view text;
  std::size_t rows;
  std::size_t problems;
  const char* reason;  // "" when the file is read
};

TEST(JcpdsFileTest, OddLayoutsAndDamage) {
  using namespace std::string_view_literals;
  const TextCase cases[] = {
      {"CR line ends, commas, lower-case keys", "version: 4\rcomment: X\rdihkl: 2.5, 100, 1, 1, 1\r"sv, 1, 0, ""},
      {"the first COMMENT names it", "VERSION: 4\nCOMMENT: First\nCOMMENT: Second\nDIHKL: 2 100\n"sv, 1, 0, ""},
      {"a row without indices", "VERSION: 4\nDIHKL: 2.5 100\n"sv, 1, 0, ""},
      {"blank lines before VERSION", "\n\n  \nVERSION: 5.1\nDIHKL: 2.5 100 1 0 0\n"sv, 1, 0, ""},
      {"blank lines inside the rows", "Name\n1 4.0 0 0 1\nd I h k l\n2.5 100 1 0 0\n\n2.0 50 2 0 0\n"sv, 2, 0, ""},
      {"text after the rows", "Name\n1 4.0 0 0 1\nd I\n2.5 100\n2.0 50\nend of list\n"sv, 2, 0, ""},
      {"an earlier run of numbers is passed over", "Name\n1 4.0 0 0 1\n3.0 9\nd I\n2.5 100\n"sv, 1, 0, ""},
      {"the preamble is never a row", "Name\n1 4.0 0 0 1\n"sv, 0, 0, "no line list (no rows of d and intensity after the header lines)"},
      {"lone version line, preamble of four", "3\nName\n1 160 4\n4.2\n2.1 100\n"sv, 1, 0, ""},
      {"damaged DIHKL lines", "VERSION: 4\nDIHKL: x 1\nDIHKL: 0 5\nDIHKL: 2 -1\nDIHKL:\nDIHKL: 2 100\n"sv, 1, 4, ""},
      {"only damaged rows", "VERSION: 4\nDIHKL: 0 5 1 0 0\n"sv, 0, 1, "no readable line (line 2: d is not above 0)"},
      {"keys but no lines", "VERSION: 4\nCOMMENT: X\nA: 4.0\n"sv, 0, 0,
       "no line list (no DIHKL lines and no rows of d and intensity)"},
      {"nothing but blanks", " \n\t\n"sv, 0, 0, "the file is empty"},
      {"a NUL byte", "VERSION: 4\nDIHKL: 2 100\n\0"sv, 0, 0, "not a text file (it holds NUL bytes)"},
  };
  for (const TextCase& c : cases) {
    SCOPED_TRACE(c.what);
    JcpdsFile file;
    EXPECT_EQ(ReadJcpdsText(c.text, file), c.reason);
    EXPECT_EQ(file.rows.size(), c.rows);
    EXPECT_EQ(file.problems.size(), c.problems);
  }
}

TEST(JcpdsFileTest, NamesTheDamagedRows) {
  JcpdsFile file;
  ASSERT_EQ(ReadJcpdsText(JcpdsFixtureText("malformed/bad_rows.jcpds"), file), "");
  ASSERT_EQ(file.rows.size(), 1u);
  EXPECT_EQ(file.rows[0].lineNumber, 7);
  const std::vector<std::string> expected = {"line 3: no d and intensity", "line 4: d is not above 0",
                                             "line 5: the intensity is below 0", "line 6: no d and intensity"};
  EXPECT_EQ(file.problems, expected);
  for (const char* name : {"malformed/empty.jcpds", "malformed/no_lines.jcpds", "malformed/binary.jcpds",
                           "malformed/header_only.jcpds"})
    EXPECT_NE(ReadJcpdsText(JcpdsFixtureText(name), file), "") << name;
}

}  // namespace
}  // namespace tolvar
