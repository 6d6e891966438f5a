#include "science/remaining_stats.h"

#include <cmath>

namespace tolvar {

namespace {

// Lines are the same line when their d agree this closely.
constexpr float kSameD = 0.00001f;

bool SameD(float a, float b) { return std::fabs(double{a} - b) < kSameD; }

void AppendLine(PatternSlot& slot, float d, float theta, float intensity) {
  std::size_t next = static_cast<std::size_t>(slot.Count()) + 1;
  if (slot.lines.size() <= next) slot.lines.resize(next + 1);
  slot.lines[next] = PatternLine{theta, d, intensity, 0};
  slot.count = static_cast<float>(next);
}

bool SlotHasD(const PatternSlot& slot, float d) {
  for (int i = 1; i <= slot.Count(); ++i)
    if (SameD(slot.lines[i].d, d)) return true;
  return false;
}

// The intensity the found phases give at a measured line, in the sample's scale.
float SimulatedIntensity(const FoundPhaseList& found, float d) {
  float sum = 0;
  for (int k = 1; k <= found.n; ++k) {
    const FoundPhase& phase = found[k];
    if (phase.scaleK == 0) continue;
    int pairs = static_cast<int>(phase.matchedCount);
    for (int m = 1; m <= pairs && m < static_cast<int>(phase.matchedD.size()) && m < static_cast<int>(phase.lines.size()); ++m)
      if (SameD(phase.matchedD[m], d)) sum = static_cast<float>(sum + double{phase.lines[m].intensity} / phase.scaleK);
  }
  return sum;
}

float Fraction(float part, float whole) { return whole != 0 ? static_cast<float>(double{part} / whole) : 0.0f; }

}  // namespace

RemainingFigures RemainingStats(FoundPhaseList& found, const RemainingLines& lists) {
  RemainingFigures figures;
  const FoundPhase& measured = found[FoundPhaseList::MeasuredRow];
  FoundPhase& simulated = found[FoundPhaseList::SimulatedRow];
  PatternSlot& remaining = lists.remaining;
  PatternSlot& unassigned = lists.unassigned;
  PatternSlot& residual = lists.residual;

  unassigned.count = 0;
  float sumAll = 0, sumAll0 = 0, sumAssigned = 0, sumAssigned0 = 0, sumMeasured = 0;
  const int lines = static_cast<int>(measured.lineCount);
  simulated.lines.resize(measured.lines.size());
  for (int j = 1; j <= lines && j < static_cast<int>(measured.lines.size()); ++j) {
    const PatternLine& line = measured.lines[j];
    sumMeasured = sumMeasured + line.intensity;
    float ssim = SimulatedIntensity(found, line.d);
    simulated.lines[j] = PatternLine{line.theta, line.d, ssim, 0};
    float deviation = std::fabs(line.intensity - ssim);
    if (ssim == 0) {
      AppendLine(unassigned, line.d, line.theta, line.intensity);
    } else {
      sumAssigned = sumAssigned + deviation;
      sumAssigned0 = sumAssigned0 + std::fabs(line.intensity);
    }
    sumAll = sumAll + deviation;
    sumAll0 = sumAll0 + std::fabs(line.intensity);
  }
  simulated.wavelength = measured.wavelength;
  simulated.lineCount = measured.lineCount;
  simulated.scaleK = measured.scaleK;
  simulated.phaseId = measured.phaseId;
  simulated.formulaAndName = measured.formulaAndName;

  if (found.n == 0) {
    figures.rAll = figures.rAssigned = 1;
  } else {
    // With nothing to compare against the fraction is 0: no measured line is left unexplained.
    figures.rAll = Fraction(sumAll, sumAll0);
    figures.rAssigned = Fraction(sumAssigned, sumAssigned0);
  }

  // The remaining lines always hold every unassigned line.
  for (int u = 1; u <= unassigned.Count(); ++u) {
    const PatternLine& line = unassigned.lines[u];
    if (!SlotHasD(remaining, line.d)) AppendLine(remaining, line.d, line.theta, line.intensity);
  }

  residual.count = 0;
  for (int i = 1; i <= remaining.Count(); ++i) {
    const PatternLine& line = remaining.lines[i];
    if (line.intensity > 0 && !SlotHasD(unassigned, line.d)) AppendLine(residual, line.d, line.theta, line.intensity);
  }

  float sumRemaining = 0;
  for (int i = 1; i <= remaining.Count(); ++i) sumRemaining = sumRemaining + remaining.lines[i].intensity;
  if (sumMeasured <= 0) {
    figures.remainingIntensity = 0;
  } else if (sumRemaining == sumMeasured) {
    figures.remainingIntensity = 1;
  } else {
    figures.remainingIntensity = Fraction(sumRemaining, sumMeasured);
  }
  return figures;
}

}  // namespace tolvar
