#include "science/quantification.h"

namespace tolvar {

namespace {

float RirOrOne(float rir) { return rir == 0 ? 1.0f : rir; }

}  // namespace

void AdiabaticWeights(FoundPhaseList& found) {
  float sum = 0;
  for (int k = 1; k <= found.n; ++k) {
    FoundPhase& phase = found[k];
    // A phase without a scale factor explains nothing; it must not divide by zero.
    double isfPct = phase.scaleK != 0 ? 100.0 / phase.scaleK : 0.0;
    phase.rawWt = static_cast<float>(isfPct / RirOrOne(phase.rir));
    sum = sum + phase.rawWt;
  }
  float factor = sum != 0 ? static_cast<float>(100.0 / sum) : 0.0f;
  for (int k = 1; k <= found.n; ++k) found[k].wtConcentration = static_cast<float>(double{found[k].rawWt} * factor);
}

float MatrixFlushingWeights(FoundPhaseList& found, int standard, float standardWtPct, FlushedBasis basis) {
  const float standardK = found[standard].scaleK;
  for (int k = 1; k <= found.n; ++k) {
    FoundPhase& phase = found[k];
    double denominator = double{phase.scaleK} * RirOrOne(phase.rir);
    phase.rawWt = denominator != 0 ? static_cast<float>(double{standardK} * standardWtPct / denominator) : 0.0f;
  }
  float factor = 1;
  if (basis == FlushedBasis::OriginalSample) {
    factor = standardWtPct < 100 ? static_cast<float>(100.0 / (100.0 - standardWtPct)) : 0.0f;
    found[standard].rawWt = 0;
  }
  float total = 0;
  for (int k = 1; k <= found.n; ++k) {
    found[k].wtConcentration = static_cast<float>(double{found[k].rawWt} * factor);
    total = total + found[k].wtConcentration;
  }
  float amorphous = 100 - total;
  return amorphous < 0 ? 0.0f : amorphous;
}

int DefaultInternalStandard(const FoundPhaseList& found) {
  for (int k = 1; k <= found.n; ++k)
    if (found[k].rir == 1) return k;
  return 0;
}

}  // namespace tolvar
