// How well the d-spacings a reference file lists fit the unit cell it gives: some files carry the
// lines of another phase, copied as a template and never recomputed.
#pragma once

#include "standards/jcpds_file.h"

namespace tolvar {

// d of the reflection h k l in the cell, the lengths and angles the symmetry leaves out taken
// from it (cubic: b = c = a; tetragonal: b = a; hexagonal and trigonal: b = a, gamma 120;
// rhombohedral: b = c = a, beta = gamma = alpha; any other angle not given: 90). 0 when the cell
// is not a cell (a length not above 0, angles that close no volume) or h = k = l = 0.
double CellD(const JcpdsCell& cell, double h, double k, double l);

// The largest relative difference |listed d - cell d| / listed d over the file's rows; infinity
// when the file gives no usable cell or a row has no h, k, l.
double CellMisfit(const JcpdsFile& file);

}  // namespace tolvar
