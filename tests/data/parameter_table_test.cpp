/*
 * Checks how the parameter texts in the table and the numeric fields of the set are kept in step
 * inside one SessionState. parseTable goes from texts to fields and buildTable from fields to
 * texts, while resetParameters sets both. recomputeDerived follows the edit of a single item and
 * proposes texts for the items that depend on it. applyDefaultSet changes texts alone, so its
 * values reach the fields only when the texts are read afterwards; adaptToSample carries its
 * choice through to the fields.
 */
#include "data/parameter_table.h"

#include <gtest/gtest.h>

#include "data/parameter_reset.h"
#include "data/parameter_texts.h"
#include "data/session_state.h"
#include "data/trim_blanks.h"

namespace tolvar {
namespace {

// A session state after start-up: a candidate capacity and the reset set.
class ParameterTableTest : public ::testing::Test {
 protected:
  ParameterTableTest() {
    // The capacity has to stand before the reset, which puts it into maxUsedCandidates.
    st.CandidateCapacity = 150;
    resetParameters(st);
  }
  std::string Entry(int item) const { return std::string(TrimBlanks(st.parameterTable[item].value)); }
  // Changes the text alone; the fields keep their old values until recomputeDerived or parseTable
  // reads it.
  void Set(int item, std::string text) { st.parameterTable[item].value = std::move(text); }

  SessionState st;
};

TEST(ParameterLabels, AreTheProgramsOwnFiftySevenCharacterTexts) {
  // Items count from 1, so index 0 is left out here and in the other loops over the table.
  for (int i = 1; i <= ParameterItems; ++i) {
    EXPECT_EQ(ParameterLabels[i].size(), 57u) << i;
    EXPECT_TRUE(ParameterLabels[i].ends_with(" :")) << i;
  }
  EXPECT_EQ(ParameterLabels[12], "                 Max. No. of Uesd Best Candidate Phases :");
  EXPECT_EQ(ParameterLabels[14], "Intensity-Error-Window = (0) Varible (1) Fixed Weighted :");
  EXPECT_EQ(ParameterLabels[9], "Weights of Quant. and Qual. Int. Matching in the AG FOM :");
  for (std::string_view label : {MaxReflectionLinesLabel, MemoryControlLabel, StandardsFileLabel})
    EXPECT_EQ(label.size(), 57u) << label;
}

// The sample name is the exception: both the field and item 1 survive the reset. Every other value
// spoilt here must return to its default.
TEST_F(ParameterTableTest, ResetPutsEveryFieldAndTheTableBackToTolvarPar) {
  st.parameters.sampleFileName = "S.DI";
  st.parameters.treatment3hp = 0;
  st.parameters.dErrorWindow = 0.3f;
  st.parameters.weightQualIntensity = 7;
  st.parameters.workingDMinimum = 2;
  st.parameters.memoryControl = 99;
  st.parameters.standardsFileName = "OTHER.DB";
  st.parametersAdapted = st.autoSaveParameters = true;
  Set(1, "S.DI");
  Set(4, "9");
  Set(16, "2.5");
  resetParameters(st);

  const ParameterSet& p = st.parameters;
  EXPECT_EQ(p.sampleFileName, "S.DI");
  EXPECT_EQ(p.treatment3hp, 3);
  EXPECT_EQ(p.threshold3hp, 12);
  EXPECT_EQ(p.dErrorWindow, 0.025f);
  EXPECT_EQ(p.weightD, 1 - 0.025f);
  EXPECT_EQ(p.weightQualIntensity, 1);
  // 0.40201 x (.975 + 1 + 1 + 1 + 1) is 1.99999975, a few float steps from 2 at most, hence the
  // tolerant comparison.
  EXPECT_FLOAT_EQ(p.minAgFom, 2);
  // The field holds the capacity while the text of item 12 says 40; the two agree only after the
  // table is parsed.
  EXPECT_EQ(p.maxUsedCandidates, 150);
  EXPECT_EQ(p.workingDMinimum, 0);
  EXPECT_EQ(p.dMaximum, 1000);
  EXPECT_EQ(p.maxReflectionLines, 140);
  EXPECT_EQ(p.memoryControl, 40);
  EXPECT_EQ(p.standardsFileName, "TOLVAR.DB");
  EXPECT_EQ(st.standardsFileName, "TOLVAR.DB");
  EXPECT_FALSE(st.parametersAdapted);
  EXPECT_FALSE(st.autoSaveParameters);

  EXPECT_EQ(Entry(1), "S.DI");
  const char* expected[] = {"3", ".025", "10", "70", "3", ".975", "1 1", "1 1", "2",
                            "40", "2", "0", "10", "0", "1000", ".5", ".5", "8"};
  for (int item = 3; item <= ParameterItems; ++item) {
    // The expected texts begin with item 3, so item 3 reads expected[0].
    EXPECT_EQ(Entry(item), expected[item - 3]) << item;
    EXPECT_EQ(st.parameterTable[item].label, ParameterLabels[item]);
  }
}

TEST_F(ParameterTableTest, DefaultSetsLeaveDMinimumAndOnlyQunSetsDMaximum) {
  struct Case {
    const char* name;
    const char* treatment;
    const char* intensityWeights;
    const char* dMaximum;
  };
  const Case cases[] = {
      {"TOLVAR.PAR", "3", "1 1", "9"},
      {"TOLVAR.QUN", "1", "0 1", "1000"},
      {"A:\\TOLVAR.QUN", "1", "0 1", "1000"},
      {"ANYTHING", "3", "1 1", "9"},
  };
  for (const Case& c : cases) {
    // Neither default set holds these texts, so one that survives was left alone by the set.
    Set(3, "0");
    Set(9, "5 5");
    Set(16, "2.5");
    Set(17, "9");
    applyDefaultSet(st, c.name);
    EXPECT_EQ(Entry(3), c.treatment) << c.name;
    EXPECT_EQ(Entry(9), c.intensityWeights) << c.name;
    EXPECT_EQ(Entry(16), "2.5") << c.name;
    EXPECT_EQ(Entry(17), c.dMaximum) << c.name;
    // Only the texts change.
    EXPECT_EQ(st.parameters.dMaximum, 1000) << c.name;
    EXPECT_EQ(st.parameters.treatment3hp, 3) << c.name;
  }
  applyDefaultSet(st, "TOLVAR.QUN");
  EXPECT_EQ(Entry(7), "1");
  EXPECT_EQ(Entry(13), "0");
}

// TextToNumber would read "2 3" as 23, so the weights are split at the blank first. A text without
// a second part is rewritten with a 0, "1" to "1 0", and leading blanks are dropped. "1 " already
// has its blank and stays as typed, with the empty second part read as 0.
TEST(TwoNumberRule, NormalisesTheTextAndReadsBothWeights) {
  struct Case {
    const char* text;
    const char* after;
    float first;
    float second;
  };
  const Case cases[] = {
      {"1", "1 0", 1, 0},     {"0 0", "0 0", 0, 0},  {"0", "0 0", 0, 0},     {"", "0 0", 0, 0},
      {"0 1", "0 1", 0, 1},   {"2 3", "2 3", 2, 3},  {"   2 3", "2 3", 2, 3}, {"abc", "0 0", 0, 0},
      {".5 1.5", ".5 1.5", .5f, 1.5f}, {"1 ", "1 ", 1, 0}, {"1  2", "1  2", 1, 2},
  };
  for (const Case& c : cases) {
    std::string text = c.text;
    float first = -1, second = -1;
    twoNumberRule(text, first, second);
    EXPECT_EQ(text, c.after) << '"' << c.text << '"';
    EXPECT_EQ(first, c.first) << '"' << c.text << '"';
    EXPECT_EQ(second, c.second) << '"' << c.text << '"';
  }
}

TEST_F(ParameterTableTest, EditingTheDErrorWindowProposesWeightDAndTheMinimumAgFom) {
  Set(11, "7");  // typed earlier: replaced by the proposal
  Set(4, ".05");
  recomputeDerived(st, 4);
  EXPECT_EQ(st.parameters.dErrorWindow, 0.05f);
  EXPECT_EQ(Entry(8), ".95");
  // 0.40201 x (0.95 + 4) with the weights in single precision: 4.95 is held as 4.9499998.
  EXPECT_EQ(Entry(11), "1.989949");
  EXPECT_FLOAT_EQ(st.parameters.minAgFom, 1.989949f);
  EXPECT_FLOAT_EQ(st.parameters.weightSum, 4.95f);

  // 1 - 1.2 would be negative, so the weight stops at 0 and the minimum becomes 0.40201 x 4 =
  // 1.60804.
  Set(4, "1.2");
  recomputeDerived(st, 4);
  EXPECT_EQ(Entry(8), "0");
  EXPECT_EQ(st.parameters.weightD, 0);
  EXPECT_EQ(Entry(11), "1.60804");
}

TEST_F(ParameterTableTest, EditingAWeightUpdatesTheMinimumAgFom) {
  // The edits in this test build on one another, so their order matters. This one gives .5 + 4 =
  // 4.5 for the sum of the weights, and 0.40201 x 4.5 = 1.809045.
  Set(8, ".5");
  recomputeDerived(st, 8);
  EXPECT_EQ(st.parameters.weightD, .5f);
  EXPECT_EQ(Entry(11), "1.809045");

  // A single number makes the second weight 0, which lowers the sum to .5 + 1 + 0 + 1 + 1 = 3.5.
  Set(10, "1");
  recomputeDerived(st, 10);
  EXPECT_EQ(Entry(10), "1 0");
  EXPECT_EQ(st.parameters.weightMissingLines, 0);
  EXPECT_EQ(Entry(11), "1.407035");  // 0.40201 x 3.5

  Set(9, "0 0");
  recomputeDerived(st, 9);
  EXPECT_EQ(Entry(11), ".603015");  // 0.40201 x 1.5

  // Other items have no live updates.
  Set(5, "99");
  Set(11, "3");
  recomputeDerived(st, 5);
  // Item numbers just outside the table, 0 and 21, must be accepted and change nothing.
  recomputeDerived(st, 0);
  recomputeDerived(st, 21);
  EXPECT_EQ(Entry(11), "3");
  // Still the default although item 5 now says 99, since that item is read only by a full parse.
  EXPECT_EQ(st.parameters.minIntensityMissingLine, 10);
}

TEST_F(ParameterTableTest, ParsingTurnsEveryTextIntoTheSet) {
  // The first text is a filler, so that the index equals the item number.
  const char* texts[] = {"", " S.DI ", " ca  c o ", "2", ".01", "5", "60", "1 1",
                         ".8", "1", "2 3", "1.5", "999", "4", "1", "12", "1.25", "6.5", "2", "3", "4"};
  for (int item = 1; item <= ParameterItems; ++item) Set(item, texts[item]);
  st.parameters.workingDMinimum = 7;
  parseTable(st);

  const ParameterSet& p = st.parameters;
  EXPECT_EQ(p.sampleFileName, "S.DI");
  // Letters are raised and the outer blanks dropped, but the blanks between the symbols stay as
  // typed. The same text goes to the search and to slot 2, which holds the sample.
  EXPECT_EQ(p.sampleMajorElements, "CA  C O");
  EXPECT_EQ(st.searchElements, "CA  C O");
  EXPECT_EQ(st.slots[2].fileName, "S.DI");
  EXPECT_EQ(st.slots[2].elements, "CA  C O");
  EXPECT_EQ(p.treatment3hp, 2);
  EXPECT_EQ(p.threshold3hp, 7);
  EXPECT_EQ(p.dErrorWindow, .01f);
  EXPECT_EQ(p.minIntensityMissingLine, 5);
  EXPECT_EQ(p.minMatchedObservedPercent, 60);
  EXPECT_EQ(p.minMatchedLines, 11);  // "1 1" as one number
  EXPECT_EQ(p.weightD, .8f);         // not 1 - dErrorWindow: only editing item 4 proposes that
  EXPECT_EQ(p.weightQuantIntensity, 1);
  EXPECT_EQ(p.weightQualIntensity, 0);
  EXPECT_EQ(Entry(9), "1 0");
  EXPECT_EQ(p.weightMatchedLines, 2);
  EXPECT_EQ(p.weightMissingLines, 3);
  // .8 + 1 + 0 + 2 + 3. The minimum proposed from this sum would be about 2.73, but parsing keeps
  // the typed 1.5.
  EXPECT_FLOAT_EQ(p.weightSum, 6.8f);
  EXPECT_EQ(p.minAgFom, 1.5f);  // as typed
  EXPECT_EQ(p.maxUsedCandidates, 150);  // lowered to the capacity
  EXPECT_EQ(p.minRemainingLinesStop, 4);
  EXPECT_EQ(p.iewMode, 1);
  EXPECT_EQ(p.fixedIew, 12);
  EXPECT_EQ(p.dMinimum, 1.25f);
  EXPECT_EQ(p.workingDMinimum, 1.25f);
  EXPECT_EQ(p.dMaximum, 6.5f);
  EXPECT_EQ(p.workingDMaximum, 6.5f);
  EXPECT_EQ(p.sampleIntensityBackground, 2);
  EXPECT_EQ(p.standardIntensityBackground, 3);
  EXPECT_EQ(p.plotterPens, 4);
}

TEST_F(ParameterTableTest, ParsingDerivesTheThresholdAndCapsTheUsedCandidates) {
  struct Case {
    const char* treatment;
    float threshold;
  };
  // Only exactly 1, 2 and 3 have a threshold; 1.5 is not cut down to 1 but gives 0, like an
  // unreadable text.
  const Case thresholds[] = {{"0", 0}, {"1", 2}, {"2", 7}, {"3", 12}, {"5", 0}, {"-1", 0}, {"1.5", 0}, {"x", 0}};
  for (const Case& c : thresholds) {
    Set(3, c.treatment);
    parseTable(st);
    EXPECT_EQ(st.parameters.threshold3hp, c.threshold) << c.treatment;
  }
  struct Used {
    const char* text;
    float value;
  };
  // The capacity of 150 is an upper bound only, so a negative number passes unchanged.
  const Used used[] = {{"999", 150}, {"151", 150}, {"150", 150}, {"40", 40}, {"-3", -3}};
  for (const Used& c : used) {
    Set(12, c.text);
    parseTable(st);
    EXPECT_EQ(st.parameters.maxUsedCandidates, c.value) << c.text;
  }
}

TEST_F(ParameterTableTest, BuildingShowsTheSampleTheFieldsAndTheWorkingDRange) {
  st.slots[2].fileName = "C:\\X.DI";
  st.slots[2].elements = "FE O";
  st.parameters.dErrorWindow = 0.0125f;
  st.parameters.weightQualIntensity = 0;
  st.parameters.dMinimum = 0;
  st.parameters.workingDMinimum = 1.5f;
  st.parameters.workingDMaximum = 12;
  // Building applies no cap: the field is shown as it stands, here in exponent form because it
  // needs more than seven digits.
  st.parameters.maxUsedCandidates = 1e9f;
  st.parameterTable.clear();  // the table is rebuilt whole
  buildTable(st);
  EXPECT_EQ(Entry(1), "C:\\X.DI");
  EXPECT_EQ(Entry(2), "FE O");
  EXPECT_EQ(Entry(4), ".0125");
  EXPECT_EQ(Entry(9), "1 0");
  // The stored minimum is shown, not derived again, although a weight was changed above.
  EXPECT_EQ(Entry(11), "2");
  EXPECT_EQ(Entry(12), "1E+09");
  // Comes from the working range; dMinimum itself is 0 here.
  EXPECT_EQ(Entry(16), "1.5");
  EXPECT_EQ(Entry(17), "12");
  EXPECT_EQ(st.parameterTable[20].label, ParameterLabels[20]);
  // No text carries blanks around it.
  for (int item = 3; item <= ParameterItems; ++item) EXPECT_EQ(st.parameterTable[item].value, Entry(item)) << item;
}

TEST_F(ParameterTableTest, AdaptingPicksQunForTheQuantificationSamples) {
  struct Case {
    const char* name;
    bool qun;
  };
  // A folder in front of the name or a further character after it does not prevent the match, but
  // lower case does.
  const Case cases[] = {{"TEST.UNA", true},      {"C:\\DATA\\SAMPLE5.DI", true}, {"SAMPLE1.DI1", true},
                        {"SAMPLE2.DI", false},   {"TEST.UN", false},             {"", false},
                        {"sample1.di", false}};
  for (const Case& c : cases) {
    // The reset also clears parametersAdapted, so each round proves that adaptToSample sets it
    // again.
    resetParameters(st);
    st.slots[2].fileName = c.name;
    st.parameters.workingDMinimum = 3;
    st.parameters.workingDMaximum = 9;
    adaptToSample(st);
    const ParameterSet& p = st.parameters;
    EXPECT_TRUE(st.parametersAdapted) << c.name;
    EXPECT_EQ(p.sampleFileName, c.name);
    EXPECT_EQ(p.treatment3hp, c.qun ? 1 : 3) << c.name;
    EXPECT_EQ(p.threshold3hp, c.qun ? 2 : 12) << c.name;
    EXPECT_EQ(p.minMatchedLines, c.qun ? 1 : 3) << c.name;
    EXPECT_EQ(p.weightQuantIntensity, c.qun ? 0 : 1) << c.name;
    EXPECT_EQ(p.minRemainingLinesStop, c.qun ? 0 : 2) << c.name;
    // 40 rather than the capacity of 150 that a reset leaves, because the text of item 12 has
    // reached the field.
    EXPECT_EQ(p.maxUsedCandidates, 40) << c.name;
    EXPECT_EQ(p.dMinimum, 3) << c.name;  // the working range the identification set
    // The default set of the quantification samples brings its own upper limit of 1000; otherwise
    // the working maximum of 9 is kept.
    EXPECT_EQ(p.dMaximum, c.qun ? 1000 : 9) << c.name;
  }
}

}  // namespace
}  // namespace tolvar
