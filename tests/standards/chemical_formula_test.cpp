#include "standards/chemical_formula.h"

#include <gtest/gtest.h>


namespace tolvar {
namespace {

struct FormulaCase {
  const char* word;
  bool anyCase;
  const char* text;      // "" when the word is no formula
  const char* elements;  // blank-separated
};

std::string Elements(const Formula& formula) {
  std::string joined;
  for (const std::string& symbol : FormulaElements(formula)) joined += (joined.empty() ? "" : " ") + symbol;
  return joined;
}

TEST(ChemicalFormulaTest, ReadsFormulasAsTheyAreWritten) {
  const FormulaCase cases[] = {
      {"Al2O3", false, "AL2 O3", "Al O"},
      {"NaCl", false, "NA CL", "Na Cl"},
      {"Mg(OH)2", false, "MG (O H)2", "Mg O H"},
      {"Mg7Si2O8(OH)6", false, "MG7 SI2 O8 (O H)6", "Mg Si O H"},
      {"Fe0.95O", false, "FE0.95 O", "Fe O"},
      {"Co3O4", false, "CO3 O4", "Co O"},
      {"CO", false, "C O", "C O"},
      {"mg2sio4", true, "MG2 SI O4", "Mg Si O"},
      {"co", true, "CO", "Co"},        // two-letter symbols first
      {"cocl2", true, "CO CL2", "Co Cl"},
      {"bn", true, "B N", "B N"},      // no two-letter reading: one-letter symbols
      {"mg2sio4", false, "", ""},       // lower case only when asked
      {"Xy2", false, "", ""},
      {"Al2O3)", false, "", ""},
      {"(OH", false, "", ""},
      {"Mg()", false, "", ""},
      {"((((((OH)))))", false, "", ""},  // deeper than four
      {"2", false, "", ""},
      {"", false, "", ""},
      {"Fe2.", false, "", ""},
  };
  for (const FormulaCase& c : cases) {
    SCOPED_TRACE(c.word);
    std::optional<Formula> formula = ParseFormula(c.word, c.anyCase);
    ASSERT_EQ(formula.has_value(), *c.text != '\0');
    if (!formula) continue;
    EXPECT_EQ(FormulaText(*formula), c.text);
    EXPECT_EQ(Elements(*formula), c.elements);
  }
}

TEST(ChemicalFormulaTest, LongAmbiguousWordsAreRefused) {
  // Each "co" reads two ways; a reading of the whole would be tried again and again without the
  // memory of dead ends (2^31 tries: the test would not end).
  std::string word;
  for (int i = 0; i < 31; ++i) word += "co";
  word += "q";
  EXPECT_FALSE(ParseFormula(word, true));
  EXPECT_FALSE(ParseFormula(std::string(100000, 'C'), false));
}

}  // namespace
}  // namespace tolvar
