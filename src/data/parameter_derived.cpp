/*
 * Computes the weight sum, the proposed minimum AG FOM and the three-highest-peaks threshold as
 * pure functions of their arguments.
 */
#include "data/parameter_derived.h"

namespace tolvar {

namespace {

struct Threshold {
  float treatment;
  float threshold;
};

constexpr Threshold kThresholds[] = {{1, 2}, {2, 7}, {3, 12}};

}  // namespace

float WeightSum(const ParameterSet& p) {
  // Added in double, so that rounding to float happens once, at the end.
  double sum = static_cast<double>(p.weightD) + p.weightQuantIntensity + p.weightQualIntensity +
               p.weightMatchedLines + p.weightMissingLines;
  return static_cast<float>(sum);
}

float ProposedMinAgFom(float weightSum) { return static_cast<float>(AgFomPerWeight * weightSum); }

float Threshold3hp(float treatment3hp) {
  // The match is exact: a treatment of 2.5 finds no entry and gives 0.
  for (const Threshold& t : kThresholds)
    if (t.treatment == treatment3hp) return t.threshold;
  return 0;
}

}  // namespace tolvar
