#include "science/quantification.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

// Two found phases with scale factors 2 and 4 and RIR 1 and 2.
FoundPhaseList TwoPhases(float rir1 = 1, float rir2 = 2) {
  FoundPhaseList found;
  found.n = 2;
  found[1].scaleK = 2;
  found[1].rir = rir1;
  found[2].scaleK = 4;
  found[2].rir = rir2;
  return found;
}

TEST(Quantification, AdiabaticPrincipleSharesTheWholeSample) {
  FoundPhaseList found = TwoPhases();
  AdiabaticWeights(found);
  EXPECT_FLOAT_EQ(found[1].rawWt, 50);
  EXPECT_FLOAT_EQ(found[2].rawWt, 12.5);
  EXPECT_FLOAT_EQ(found[1].wtConcentration, 80);
  EXPECT_FLOAT_EQ(found[2].wtConcentration, 20);
}

TEST(Quantification, AnRirOfZeroCountsAsOne) {
  FoundPhaseList found = TwoPhases(0, 1);
  AdiabaticWeights(found);
  EXPECT_FLOAT_EQ(found[1].rawWt, 50);
  EXPECT_FLOAT_EQ(found[2].rawWt, 25);
}

TEST(Quantification, MatrixFlushingInTheFlushedAndTheOriginalSample) {
  struct Case {
    FlushedBasis basis;
    float wt1, wt2, amorphous;
  };
  for (Case c : {Case{FlushedBasis::FlushedSample, 20, 5, 75}, Case{FlushedBasis::OriginalSample, 0, 6.25f, 93.75f}}) {
    FoundPhaseList found = TwoPhases();
    float amorphous = MatrixFlushingWeights(found, 1, 20, c.basis);
    EXPECT_FLOAT_EQ(found[1].wtConcentration, c.wt1);
    EXPECT_FLOAT_EQ(found[2].wtConcentration, c.wt2);
    EXPECT_FLOAT_EQ(amorphous, c.amorphous);
  }
}

TEST(Quantification, NoDivisionByZero) {
  FoundPhaseList found = TwoPhases();
  found[2].scaleK = 0;
  AdiabaticWeights(found);
  EXPECT_FLOAT_EQ(found[1].wtConcentration, 100);
  EXPECT_FLOAT_EQ(found[2].wtConcentration, 0);
  // 100% internal standard in the original sample leaves nothing to share.
  found = TwoPhases();
  EXPECT_FLOAT_EQ(MatrixFlushingWeights(found, 1, 100, FlushedBasis::OriginalSample), 100);
  FoundPhaseList none;
  AdiabaticWeights(none);  // no phases: nothing to do, nothing to fail
}

TEST(Quantification, TheDefaultInternalStandardHasRirOne) {
  EXPECT_EQ(DefaultInternalStandard(TwoPhases(2, 1)), 2);
  EXPECT_EQ(DefaultInternalStandard(TwoPhases(3, 2)), 0);
  EXPECT_EQ(DefaultInternalStandard(TwoPhases(1, 1)), 1);
}

}  // namespace
}  // namespace tolvar
