#include <gtest/gtest.h>

#include "data/label_3hp.h"
#include "data/session_state.h"
#include "identify/is_candidate.h"

namespace tolvar {
namespace {

TEST(IsCandidate, EachOfTheFourRules) {
  struct Case {
    const char* what;
    float MAT, MIS, S3hp, AG;
    float threshold3hp;
    bool candidate;
  };
  // Parameters: at least 3 matched lines, 70 % of the observable lines, AG FOM at least 2.
  const Case cases[] = {
      {"all rules hold", 7, 3, 15, 3, 12, true},
      {"too few matched lines", 2, 0, 15, 3, 0, false},
      {"matched lines exactly the least", 3, 0, 7, 3, 0, true},
      {"3hp equal to the threshold", 7, 0, 12, 3, 12, false},  // third-strongest line unmatched
      {"3hp above treatment 2", 7, 0, 12, 3, 7, true},
      {"no high peak matched", 7, 0, 0, 3, 0, false},
      {"7 of 10 is exactly 70 %", 7, 3, 7, 3, 0, true},  // 0.7 x 100 rounds to 70 exactly
      {"6 of 9 is below 70 %", 6, 3, 7, 3, 0, false},
      {"AG exactly the least", 7, 0, 7, 2, 0, true},
      {"AG below the least", 7, 0, 7, 1.99f, 0, false},
      {"no lines at all", 0, 0, 7, 3, 0, false},
  };
  for (const Case& c : cases) {
    SessionState st;
    st.parameters.minMatchedLines = 3;
    st.parameters.minMatchedObservedPercent = 70;
    st.parameters.minAgFom = 2;
    st.parameters.threshold3hp = c.threshold3hp;
    st.match.MAT = c.MAT;
    st.match.MIS = c.MIS;
    st.match.S3hp = c.S3hp;
    st.match.AG = c.AG;
    EXPECT_EQ(IsCandidate(st), c.candidate) << c.what;
  }
}

TEST(IsCandidate, NoMatchedAndNoMissingLinesGiveZeroPercent) {
  SessionState st;
  st.parameters.minMatchedLines = 0;
  st.parameters.threshold3hp = 0;
  st.parameters.minAgFom = 0;
  st.match.S3hp = 7;
  st.parameters.minMatchedObservedPercent = 0;
  EXPECT_TRUE(IsCandidate(st));
  st.parameters.minMatchedObservedPercent = 0.001f;
  EXPECT_FALSE(IsCandidate(st));
}

TEST(Label3hp, ShowsWhichOfTheThreeHighestLinesMatched) {
  struct Case {
    float s3hp;
    const char* label;
  };
  const Case cases[] = {{0, "000"},  {3, "003"},  {5, "020"},  {7, "100"},  {8, "023"},
                        {10, "103"}, {12, "120"}, {15, "123"}, {4, " 4"},   {22, " 22"},
                        {-3, "-3"},  {7.5f, " 7.5"}};
  for (const Case& c : cases) EXPECT_EQ(Label3hp(c.s3hp), c.label) << c.s3hp;
}

}  // namespace
}  // namespace tolvar
