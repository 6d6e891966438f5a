#include "standards/cell_fit.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "standards/jcpds_fixtures.h"

namespace tolvar {
namespace {

struct CellCase {
  JcpdsCell cell;
  double h, k, l;
  double d;
};

TEST(CellFitTest, DSpacingsOfEveryCrystalSystem) {
  const CellCase cases[] = {
      {{"CUBIC", 4.0786, 0, 0, 0, 0, 0}, 1, 1, 1, 4.0786 / std::sqrt(3.0)},
      {{"TETRAGONAL", 4.0, 0, 3.0, 0, 0, 0}, 1, 0, 1, 2.4},
      {{"HEXAGONAL", 4.91344, 0, 5.40524, 0, 0, 0}, 1, 0, 0, 4.91344 * std::sqrt(3.0) / 2},
      {{"TRIGONAL", 3.0, 0, 5.0, 0, 0, 0}, 0, 0, 2, 2.5},
      {{"ORTHORHOMBIC", 3.0, 4.0, 5.0, 0, 0, 0}, 1, 1, 0, 2.4},
      {{"MONOCLINIC", 5.0, 6.0, 7.0, 0, 90, 0}, 0, 1, 0, 6.0},
      {{"MONOCLINIC", 5.0, 6.0, 7.0, 0, 120, 0}, 1, 0, 0, 5.0 * std::sin(120 * std::numbers::pi / 180)},
      {{"RHOMBOHEDRAL", 4.0, 0, 0, 90, 0, 0}, 1, 1, 0, 4.0 / std::sqrt(2.0)},
      {{"TRICLINIC", 3.0, 4.0, 5.0, 90, 90, 90}, 0, 0, 1, 5.0},
      {{"", 3.0, 0, 0, 0, 0, 0}, 1, 0, 0, 3.0},
  };
  for (const CellCase& c : cases) {
    SCOPED_TRACE(c.cell.symmetry);
    EXPECT_NEAR(CellD(c.cell, c.h, c.k, c.l), c.d, 1e-9);
  }
}

TEST(CellFitTest, NoCellNoD) {
  EXPECT_EQ(CellD({"CUBIC", 0, 0, 0, 0, 0, 0}, 1, 1, 1), 0);
  EXPECT_EQ(CellD({"CUBIC", 4, 0, 0, 0, 0, 0}, 0, 0, 0), 0);
  EXPECT_EQ(CellD({"TRICLINIC", 3, 4, 5, 120, 120, 120}, 1, 0, 0), 0);  // the angles close no volume
  EXPECT_EQ(CellD({"CUBIC", NAN, 0, 0, 0, 0, 0}, 1, 0, 0), 0);
}

TEST(CellFitTest, TellsTheFileWhoseLinesTheyAre) {
  // The three files list the same lines; only gold's cell gives them.
  double misfit[3];
  const char* names[] = {"Au.jcpds", "cuzn.jcpds", "Al.jcpds"};
  for (int i = 0; i < 3; ++i) {
    JcpdsFile file;
    ASSERT_EQ(ReadJcpdsText(testing::JcpdsFixtureText(names[i]), file), "");
    misfit[i] = CellMisfit(file);
  }
  EXPECT_LT(misfit[0], 0.001);
  EXPECT_GT(misfit[1], 0.05);
  EXPECT_GT(misfit[2], 0.005);
  JcpdsFile older;  // no cell keys in the older layout
  ASSERT_EQ(ReadJcpdsText(testing::JcpdsFixtureText("fesi.jcpds"), older), "");
  EXPECT_TRUE(std::isinf(CellMisfit(older)));
}

}  // namespace
}  // namespace tolvar
