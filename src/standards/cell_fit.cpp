/*
 * Measures how far listed d-spacings lie from those the unit cell gives. CompletedCell settles the
 * six cell constants, CellD computes one d from them, and CellMisfit keeps the largest relative
 * deviation. CellD reports an unusable cell as 0, which CellMisfit turns into infinity, so a
 * single row that cannot be checked decides the result for the whole file.
 */
#include "standards/cell_fit.h"

#include <cmath>
#include <limits>
#include <numbers>

namespace tolvar {

namespace {

struct Metric {
  double a, b, c, alpha, beta, gamma;  // angles in degrees
};

// A stored 0 counts as not given. The symmetry names are compared exactly; with any other text the
// given values and the defaults stand.
Metric CompletedCell(const JcpdsCell& cell) {
  auto given = [](double value, double otherwise) { return value != 0 ? value : otherwise; };
  Metric m{cell.a, given(cell.b, cell.a), given(cell.c, cell.a), given(cell.alpha, 90), given(cell.beta, 90),
           given(cell.gamma, 90)};
  const std::string& s = cell.symmetry;
  if (s == "CUBIC") m = {cell.a, cell.a, cell.a, 90, 90, 90};
  if (s == "TETRAGONAL") m = {cell.a, cell.a, m.c, 90, 90, 90};
  if (s == "HEXAGONAL" || s == "TRIGONAL") m = {cell.a, cell.a, m.c, 90, 90, 120};
  if (s == "ORTHORHOMBIC") m = {cell.a, m.b, m.c, 90, 90, 90};
  if (s == "MONOCLINIC") m = {cell.a, m.b, m.c, 90, m.beta, 90};
  if (s == "RHOMBOHEDRAL") m = {cell.a, cell.a, cell.a, m.alpha, m.alpha, m.alpha};
  return m;
}

}  // namespace

double CellD(const JcpdsCell& cell, double h, double k, double l) {
  Metric m = CompletedCell(cell);
  // The comparisons are negated so that a NaN length is rejected as well.
  if (!(m.a > 0 && m.b > 0 && m.c > 0) || !std::isfinite(m.a + m.b + m.c)) return 0;
  constexpr double Radian = std::numbers::pi / 180;
  double ca = std::cos(m.alpha * Radian), cb = std::cos(m.beta * Radian), cg = std::cos(m.gamma * Radian);
  double sa = std::sin(m.alpha * Radian), sb = std::sin(m.beta * Radian), sg = std::sin(m.gamma * Radian);
  // The squared volume over (abc)^2; the reciprocal metric follows from the direct one.
  double v2 = 1 - ca * ca - cb * cb - cg * cg + 2 * ca * cb * cg;
  // Three right angles give 1, while three of 120 degrees give 1 - 0.75 - 0.25 = 0, a flat cell
  // that would make the division below meaningless.
  if (!(v2 > 1e-12)) return 0;
  // q is 1/d²: for a cubic cell with a = 4, the reflection 2 0 0 gives 4/16 = 0.25, hence d = 2.
  double q = (h * h * sa * sa / (m.a * m.a) + k * k * sb * sb / (m.b * m.b) + l * l * sg * sg / (m.c * m.c) +
              2 * h * k * (ca * cb - cg) / (m.a * m.b) + 2 * k * l * (cb * cg - ca) / (m.b * m.c) +
              2 * h * l * (ca * cg - cb) / (m.a * m.c)) /
             v2;
  if (!(q > 0) || !std::isfinite(q)) return 0;
  return 1 / std::sqrt(q);
}

double CellMisfit(const JcpdsFile& file) {
  constexpr double None = std::numeric_limits<double>::infinity();
  if (file.rows.empty()) return None;
  double worst = 0;
  for (const JcpdsRow& row : file.rows) {
    if (!row.hasHkl) return None;
    double d = CellD(file.cell, row.h, row.k, row.l);
    if (d == 0) return None;
    worst = std::max(worst, std::fabs(row.d - d) / row.d);
  }
  return worst;
}

}  // namespace tolvar
