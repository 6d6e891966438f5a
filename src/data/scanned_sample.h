// A measured scan taken as the sample in this run: the lines its peak search found, kept in
// memory as the text of a sample file (read as the file would be, with the d range and background
// of the moment), and its measured profile for the plots.
#pragma once

#include <string>
#include <vector>

namespace tolvar {

struct ScannedSample {
  std::string sampleText;          // the found lines as a sample file holds them
  std::vector<double> twoTheta;    // degrees: the points searched
  std::vector<double> intensity;   // measured, at each of them
  double lamda = 0;                // angstrom: K-alpha1, the wavelength of the lines
};

}  // namespace tolvar
