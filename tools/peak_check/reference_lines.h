// Powder lines of a crystal structure for checking the peak search: d-spacings from the cell
// and space group, relative intensities from structure factors (gemmi, IT92 form factors) with
// multiplicity and the Lorentz-polarisation factor of Bragg-Brentano geometry.
#pragma once

#include <string>
#include <vector>

namespace tolvar::check {

struct ReferenceLine {
  double d = 0;
  double intensity = 0;  // the strongest line in the d range is 100; 0 when no structure is known
  std::string hkl;
};

struct Phase {
  std::string name;
  std::string cif;             // a CIF with atoms; empty for a cell alone
  std::string spaceGroup;      // for a cell alone, or to replace the CIF's
  double a = 0, b = 0, c = 0, alpha = 90, beta = 90, gamma = 120;  // a cell alone, or a 0: the CIF's
  bool replaceCubicA = false;  // a certified cubic cell replaces the CIF's
  bool minor = false;          // a minor or trace phase: its lines explain peaks, none is required
};

// The lines with d at least `dMin`, merged when their d agree to 1e-5 angstrom. `wavelength` sets
// the angles of the Lorentz-polarisation factor. Throws std::runtime_error when the phase cannot
// be read.
std::vector<ReferenceLine> ReferenceLines(const Phase& phase, double wavelength, double dMin);

}  // namespace tolvar::check
