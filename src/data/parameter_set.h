// The identification and plot parameters, with the start-up items of the built-in default set.
#pragma once

#include <string>

namespace tolvar {

struct ParameterSet {
  std::string sampleFileName;
  std::string sampleMajorElements;
  float treatment3hp = 3;
  float dErrorWindow = 0.025f;
  // Degrees: above 0, the d-error window is this width in 2theta at the sample's wavelength
  // instead (for measured scans); never shown or stored, set by `identify --window-2theta`.
  float dErrorTwoTheta = 0;
  float minIntensityMissingLine = 10;
  float minMatchedObservedPercent = 70;
  float minMatchedLines = 3;
  float weightD = 1 - 0.025f;
  float weightQuantIntensity = 1;
  float weightQualIntensity = 1;
  float weightMatchedLines = 1;
  float weightMissingLines = 1;
  float minAgFom = 2;
  float maxUsedCandidates = 0;
  float minRemainingLinesStop = 2;
  float iewMode = 0;
  float fixedIew = 10;
  float dMinimum = 0;
  float dMaximum = 1000;
  // The d range the table shows: set from the sample by the identification, and by parsing.
  float workingDMinimum = 0;
  float workingDMaximum = 1000;
  float sampleIntensityBackground = 0.5f;
  float standardIntensityBackground = 0.5f;
  float plotterPens = 8;

  // Derived from the fields above (see parameter_derived.h).
  float weightSum = (1 - 0.025f) + 4;
  float threshold3hp = 12;

  // Start-up items of the default set: never shown, never stored in a sample parameter file.
  float maxReflectionLines = 140;
  float memoryControl = 40;
  std::string standardsFileName = "TOLVAR.DB";
};

}  // namespace tolvar
