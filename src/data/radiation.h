// The X-ray radiation of a scan: the K-alpha1 wavelength, and K-alpha2 with its share where the
// tube's doublet reaches the detector; the anodes of laboratory tubes by name.
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace tolvar {

struct Radiation {
  double alpha1 = 0;  // angstrom; 0 while not known
  double alpha2 = 0;  // angstrom; 0 for a single wavelength (monochromator, synchrotron)
  double ratio = 0;   // intensity of K-alpha2 over that of K-alpha1
  std::string name;   // for messages and reports: "Cu K-alpha1/K-alpha2", "0.413128 A"

  bool Known() const { return alpha1 > 0; }
  bool HasAlpha2() const { return alpha2 > alpha1 && ratio > 0; }
};

struct Anode {
  const char* symbol;  // "Cu"
  double alpha1, alpha2;
};

// Cr, Fe, Co, Cu, Mo, Ag (see docs/scan-files.md for the sources of the values).
std::span<const Anode> Anodes();

// The anode of that symbol (any letter case), or nullptr.
const Anode* FindAnode(std::string_view symbol);

// The anode whose K-alpha1 is within 0.001 angstrom of the wavelength, or nullptr.
const Anode* AnodeOf(double alpha1);

// A radiation a file states: "Cu K-alpha1/K-alpha2 (from the file)" when alpha1 is an anode's.
Radiation FileRadiation(double alpha1, double alpha2, double ratio);

// Both lines of the anode in the ratio 2:1, or K-alpha1 alone.
Radiation AnodeRadiation(const Anode& anode, bool alpha1Only = false);

// A single wavelength in angstrom.
Radiation SingleWavelength(double angstrom);

// Reads a wavelength as given on a command line: an anode symbol ("Cu", "CuKa": K-alpha1 and
// K-alpha2), an anode's first line ("CuKa1": K-alpha1 alone), or a number of angstrom (a single
// wavelength, above 0 and at most 100). Returns why it cannot be read, or empty.
std::string ParseRadiation(std::string_view text, Radiation& radiation);

// The radiation a scan was measured with: the file's where it states one, else `given` (a
// command's option, not Known() when there is none), else Cu K-alpha1/K-alpha2. `note` tells
// what was assumed or set aside, or is left empty.
Radiation ChooseRadiation(const Radiation& fromFile, const Radiation& given, std::string& note);

}  // namespace tolvar
