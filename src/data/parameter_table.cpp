/*
 * Keeps the parameter set and its editable text table in step. buildTable writes the set into the
 * texts and parseTable reads the texts back; applyDefaultSet changes texts only, so its values
 * take effect at the next parse. After an edit to a single item, recomputeDerived updates the
 * weights that depend on it and the proposed minimum AG FOM. adaptToSample chains build, defaults
 * and parse for a new sample.
 */
#include "data/parameter_table.h"

#include "data/number_format.h"
#include "data/parameter_derived.h"
#include "data/parameter_texts.h"
#include "data/session_state.h"
#include "data/slot_table.h"
#include "data/trim_blanks.h"

namespace tolvar {

namespace {

constexpr int WeightDItem = 8;
constexpr int MinAgFomItem = 11;

using Field = float ParameterSet::*;

// The single-number items: the field an item shows and, for the d range, the copy that parsing
// also sets. The table shows the working d range.
struct SingleNumberItem {
  Field field;
  // Null when the table shows `field` itself.
  Field shown;
};

// Indexed by item number, so the order must follow the table. Empty entries have a null field and
// are skipped by the loops: 0 is unused, 1 and 2 are texts, 9 and 10 are weight pairs.
constexpr SingleNumberItem kNumberItems[ParameterItems + 1] = {
    {},
    {},
    {},
    {&ParameterSet::treatment3hp, nullptr},
    {&ParameterSet::dErrorWindow, nullptr},
    {&ParameterSet::minIntensityMissingLine, nullptr},
    {&ParameterSet::minMatchedObservedPercent, nullptr},
    {&ParameterSet::minMatchedLines, nullptr},
    {&ParameterSet::weightD, nullptr},
    {},
    {},
    {&ParameterSet::minAgFom, nullptr},
    {&ParameterSet::maxUsedCandidates, nullptr},
    {&ParameterSet::minRemainingLinesStop, nullptr},
    {&ParameterSet::iewMode, nullptr},
    {&ParameterSet::fixedIew, nullptr},
    {&ParameterSet::dMinimum, &ParameterSet::workingDMinimum},
    {&ParameterSet::dMaximum, &ParameterSet::workingDMaximum},
    {&ParameterSet::sampleIntensityBackground, nullptr},
    {&ParameterSet::standardIntensityBackground, nullptr},
    {&ParameterSet::plotterPens, nullptr},
};

// Items 9 and 10 hold two weights each.
struct WeightPair {
  int item;
  Field first;
  Field second;
};

constexpr WeightPair kWeightPairs[] = {
    {9, &ParameterSet::weightQuantIntensity, &ParameterSet::weightQualIntensity},
    {10, &ParameterSet::weightMatchedLines, &ParameterSet::weightMissingLines},
};

// The texts that pick "TOLVAR.QUN" for a sample.
constexpr std::string_view kQuantSamples[] = {"SAMPLE1.DI", "SAMPLE5.DI", "TEST.UNA"};

// TextToNumber limits magnitudes to the float maximum, so the narrowing cannot overflow.
float Number(std::string_view text) { return static_cast<float>(TextToNumber(text)); }

std::string ValueText(float value) { return std::string(TrimBlanks(NumberValueText(value))); }

std::string UpperTrimmed(std::string_view text) {
  std::string result(TrimBlanks(text));
  // Only the letters a to z change, whatever the locale.
  for (char& c : result)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return result;
}

const WeightPair* PairOf(int item) {
  for (const WeightPair& pair : kWeightPairs)
    if (pair.item == item) return &pair;
  return nullptr;
}

void ApplyWeightPair(SessionState& st, const WeightPair& pair) {
  ParameterSet& p = st.parameters;
  // The table text is passed by reference, so the entry itself is put into two-number form along
  // with the weights.
  twoNumberRule(st.parameterTable[pair.item].value, p.*pair.first, p.*pair.second);
}

// Entry 11 and minAgFom follow the weights; a value typed into item 11 is replaced.
void ProposeMinAgFom(SessionState& st) {
  ParameterSet& p = st.parameters;
  p.weightSum = WeightSum(p);
  p.minAgFom = ProposedMinAgFom(p.weightSum);
  // The text is rounded to 7 digits: the reset weights propose about 1.9999997, which shows as "2"
  // and is parsed back as exactly 2.
  st.parameterTable[MinAgFomItem].value = ValueText(p.minAgFom);
}

bool IsQuantSample(std::string_view name) {
  // The text may stand anywhere in the name, so a name with a folder in front matches too; case
  // must agree.
  for (std::string_view text : kQuantSamples)
    if (name.find(text) != std::string_view::npos) return true;
  return false;
}

}  // namespace

void EnsureParameterTable(ItemTable& table) {
  // Only ever grows the table; texts already in it are kept, while the labels are written again on
  // each call.
  if (table.size() < ParameterItems + 1) table.resize(ParameterItems + 1);
  for (int i = 1; i <= ParameterItems; ++i) table[i].label = ParameterLabels[i];
}

void buildTable(SessionState& st) {
  ItemTable& table = st.parameterTable;
  EnsureParameterTable(table);
  const ParameterSet& p = st.parameters;
  // The first two entries come from the sample slot, not from the parameter set.
  table[1].value = st.slots[SampleSlot].fileName;
  table[2].value = st.slots[SampleSlot].elements;
  for (int item = 3; item <= ParameterItems; ++item) {
    const SingleNumberItem& number = kNumberItems[item];
    if (number.field) table[item].value = ValueText(p.*(number.shown ? number.shown : number.field));
  }
  for (const WeightPair& pair : kWeightPairs)
    table[pair.item].value = ValueText(p.*pair.first) + " " + ValueText(p.*pair.second);
}

void applyDefaultSet(SessionState& st, std::string_view name) {
  EnsureParameterTable(st.parameterTable);
  // Any name that does not contain the Qun name selects the Par set.
  DefaultSet set = name.find(QunDefaultSetName) != std::string_view::npos ? DefaultSet::Qun : DefaultSet::Par;
  for (int line = 1; line <= TableLines; ++line) {
    const DefaultSetLine& entry = DefaultSetLines[line];
    // A line that the chosen set lacks leaves its entry's text as it was.
    if (set == DefaultSet::Qun ? entry.inQun : entry.inPar)
      st.parameterTable[FirstTableEntry + line - 1].value = DefaultSetValue(set, line);
  }
}

void parseTable(SessionState& st) {
  ItemTable& table = st.parameterTable;
  EnsureParameterTable(table);
  ParameterSet& p = st.parameters;
  p.sampleFileName = TrimBlanks(table[1].value);
  p.sampleMajorElements = UpperTrimmed(table[2].value);
  // The sample's name and elements live in several places; they are updated together here so that
  // the search and the sample slot see the same texts.
  st.searchElements = p.sampleMajorElements;
  st.slots[SampleSlot].fileName = p.sampleFileName;
  st.slots[SampleSlot].elements = p.sampleMajorElements;
  for (int item = 3; item <= ParameterItems; ++item) {
    const SingleNumberItem& number = kNumberItems[item];
    // A text that holds no number gives 0.
    if (number.field) p.*number.field = Number(table[item].value);
    if (number.shown) p.*number.shown = p.*number.field;
  }
  for (const WeightPair& pair : kWeightPairs) ApplyWeightPair(st, pair);
  // Only the sum is refreshed here. The minimum AG FOM stays as read from entry 11, so a typed
  // value survives a parse.
  p.weightSum = WeightSum(p);
  p.threshold3hp = Threshold3hp(p.treatment3hp);
  // Lowers the number in use only; the table entry keeps the larger text.
  if (p.maxUsedCandidates > static_cast<float>(st.CandidateCapacity))
    p.maxUsedCandidates = static_cast<float>(st.CandidateCapacity);
}

void twoNumberRule(std::string& text, float& first, float& second) {
  std::size_t start = text.find_first_not_of(' ');
  text.erase(0, start == std::string::npos ? text.size() : start);
  // Blanks are skipped in reading, so the whole text is tested at once: "0 5" reads as 05, is not
  // 0, and goes on to give 0 and 5. An empty text or plain words give "0 0".
  if (TextToNumber(text) == 0) {
    first = second = 0;
    text = "0 0";
    return;
  }
  std::size_t blank = text.find(' ');
  // A single number is the first weight, and the second becomes 0: "2" turns into "2 0".
  if (blank == std::string::npos) {
    first = Number(text);
    second = 0;
    text += " 0";
    return;
  }
  first = Number(std::string_view(text).substr(0, blank));
  second = Number(std::string_view(text).substr(blank + 1));
}

void recomputeDerived(SessionState& st, int item) {
  ItemTable& table = st.parameterTable;
  EnsureParameterTable(table);
  ParameterSet& p = st.parameters;
  if (item == 4) {
    p.dErrorWindow = Number(table[4].value);
    // The d weight is 1 less the error window: .025 gives .975. From a window of 1 upward it is 0,
    // so it never goes negative.
    p.weightD = p.dErrorWindow < 1 ? static_cast<float>(1.0 - p.dErrorWindow) : 0.0f;
    table[WeightDItem].value = ValueText(p.weightD);
  } else if (item == WeightDItem) {
    p.weightD = Number(table[WeightDItem].value);
  } else if (const WeightPair* pair = PairOf(item)) {
    ApplyWeightPair(st, *pair);
  } else {
    // Other items feed no weight; their new text waits for parseTable, and a minimum typed into
    // item 11 is not replaced.
    return;
  }
  ProposeMinAgFom(st);
}

void adaptToSample(SessionState& st) {
  // The order matters: building puts the sample's name into entry 1, which the next step tests,
  // and gives current values to entries the default set may not cover. Parsing comes last to carry
  // the resulting texts into the parameter set.
  buildTable(st);
  applyDefaultSet(st, IsQuantSample(st.parameterTable[1].value) ? QunDefaultSetName : ParDefaultSetName);
  parseTable(st);
  st.parametersAdapted = true;
}

}  // namespace tolvar
