/*
 * Checks the conversions between numbers and text in both directions: doubles to a text of up to
 * seven digits, text back to numbers through one lenient and two strict readers, and numbers laid
 * into a template of # marks. The tests walk tables of inputs with exact expected results, so a
 * change in a blank, a sign or a rounding fails a row. Writing and reading meet in the read-back
 * test, which bounds what the seven digits may lose.
 */
#include "data/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace tolvar {
namespace {

struct TextCase {
  // Held as a double, so a float literal arrives with its single-precision error, 0.1f as
  // 0.10000000149; rounding to seven digits removes it.
  double value;
  const char* text;
};

// A value that is not negative gets a blank where the minus would stand. The fixed form lasts
// while seven digits hold the value: 1234567 and .0000001 stay fixed, while 1E+07 and 1E-08 need
// the exponent.
TEST(NumberText, FixedAndExponentForms) {
  const TextCase cases[] = {
      {1000, " 1000"},
      {140, " 140"},
      {.025, " .025"},
      {.9898, " .9898"},
      {1.5406f, " 1.5406"},
      {1e8, " 1E+08"},
      {-.5, "-.5"},
      {1.2345678e-5, " 1.234568E-05"},
      {-1.2345678e-5, "-1.234568E-05"},
      {1e7, " 1E+07"},
      {12345678, " 1.234568E+07"},
      {1234567, " 1234567"},
      {0.1234567, " .1234567"},
      {123456.7, " 123456.7"},
      {1e-7, " .0000001"},
      {1e-8, " 1E-08"},
      {-2.5e-9, "-2.5E-09"},
      {0, " 0"},
      {-0.0, " 0"},
      {9999999.5, " 1E+07"},      // rounds up across a digit into the exponent form
      {0.99999996, " 1"},
      {-999.99996, "-1000"},
      {4.257f, " 4.257"},
      {0.1f, " .1"},
      {1e300, " 1E+300"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(NumberText(c.value), c.text) << c.value;
}

TEST(NumberText, NonFiniteValuesHaveAText) {
  EXPECT_EQ(NumberText(std::numeric_limits<double>::quiet_NaN()), " NaN");
  EXPECT_EQ(NumberText(std::numeric_limits<double>::infinity()), " INF");
  EXPECT_EQ(NumberText(-std::numeric_limits<double>::infinity()), "-INF");
}

TEST(NumberText, ItemAndValueForms) {
  // NumberItem adds a blank after the text, so two items joined by a comma show blanks on both
  // sides of it.
  EXPECT_EQ(NumberItem(4.257f) + "," + NumberItem(22), " 4.257 , 22 ");
  EXPECT_EQ(NumberValueText(1000), "1000");
  EXPECT_EQ(NumberValueText(-.5), "-.5");
  EXPECT_EQ(NumberValueText(0), "0");
}

TEST(NumberText, TextsReadBackWithinTheSevenDigits) {
  const float values[] = {1.5406f, 0.1f, 3.3333333f, 123456.78f, 9.8765432e-12f, 3.4e38f, -7.0e-3f};
  for (float v : values) {
    // Seven digits are off by at most half a unit in the last, 5e-7 of the value at worst:
    // 123456.78f is written 123456.8, about 0.02 off with 0.06 allowed.
    double back = TextToNumber(NumberText(v));
    EXPECT_NEAR(back, v, std::fabs(v) * 5e-7) << NumberText(v);
  }
}

struct ReadCase {
  const char* text;
  double value;
};

// Blanks, tabs and line ends are skipped even between digits, so "1 1" is 11. Reading stops at the
// first character that cannot continue the number, and an exponent without digits counts as none.
TEST(TextToNumber, ReadsTheNumberAtTheStart) {
  const ReadCase cases[] = {
      {"1 1", 11},       {"0 1", 1},          {"-.5", -0.5},      {"1.5E3", 1500},
      {"1.5e+3", 1500},  {"25D-2", 0.25},     {"2.5d1", 25},      {"12abc", 12},
      {"", 0},           {"abc", 0},          {"+3", 3},          {" \t-\n4 2 . 5", -42.5},
      {"1.2.3", 1.2},    {"--5", 0},          {"+-5", 0},         {".", 0},
      {"7E", 7},         {"7E+", 7},          {"7Ex", 7},         {".E5", 0},
      {"3,4", 3},        {"1e-400", 0},       {"0e99999", 0},     {"-0", 0},
      {"1.5406\r", 1.5406},
  };
  for (const ReadCase& c : cases) EXPECT_EQ(TextToNumber(c.text), c.value) << '"' << c.text << '"';
}

TEST(TextToNumber, HugeMagnitudesStopAtTheFloatMaximum) {
  const double floatMax = std::numeric_limits<float>::max();
  EXPECT_EQ(TextToNumber("1E39"), floatMax);
  EXPECT_EQ(TextToNumber("-1E400"), -floatMax);
  // This exponent does not fit a 64-bit integer, so the reader must bound it while collecting its
  // digits.
  EXPECT_EQ(TextToNumber("1E99999999999999999999"), floatMax);
  EXPECT_EQ(TextToNumber("0.0000001E+400"), floatMax);
  EXPECT_EQ(TextToNumber(std::string(400, '9') + "E-5"), floatMax);
  EXPECT_EQ(TextToNumber("1E-99999999999999999999"), 0);
}

// Blanks are still skipped here, but a leftover character or a text without digits refuses the
// whole.
TEST(ParseNumber, AcceptsOneNumberAndNothingElse) {
  const struct {
    const char* text;
    bool ok;
    double value;
  } cases[] = {
      {"12", true, 12},    {"  -1.5E2  ", true, -150}, {"1 1", true, 11}, {".5", true, .5},
      {"7E", true, 7},     {"", false, 0},             {"   ", false, 0}, {"abc", false, 0},
      {"12abc", false, 0}, {"1,2", false, 0},          {"-", false, 0},   {".", false, 0},
      {"\"5\"", false, 0},
  };
  for (const auto& c : cases) {
    // No row expects -99, so a success that stores nothing is noticed.
    double value = -99;
    EXPECT_EQ(ParseNumber(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

// Both ends of the float range count: 1E-45 is refused although a subnormal could approximate it,
// while 1.2E-38 lies just above the smallest normal float. Zero passes with any exponent.
TEST(ParseFloatNumber, RefusesWhatAFloatCannotHold) {
  const struct {
    const char* text;
    bool ok;
    float value;
  } cases[] = {
      {"1.5406", true, 1.5406f}, {"-2E3", true, -2000},     {"0", true, 0},          {"0E99999", true, 0},
      {"3.4E38", true, 3.4e38f}, {"1.2E-38", true, 1.2e-38f}, {"1E39", false, 0},     {"-1E39", false, 0},
      {"1E99999", false, 0},     {"1E-50", false, 0},       {"1E-45", false, 0},     {"abc", false, 0},
      {"inf", false, 0},         {"nan", false, 0},         {"1,2", false, 0},
  };
  for (const auto& c : cases) {
    float value = -99;
    EXPECT_EQ(ParseFloatNumber(c.text, value), c.ok) << '"' << c.text << '"';
    if (c.ok) {
      EXPECT_EQ(value, c.value) << '"' << c.text << '"';
    }
  }
}

struct TemplateCase {
  double value;
  const char* tmpl;
  const char* text;
};

// The sign takes one of the # positions, so -.5 in "#.##" loses its leading zero where .5 keeps
// it.
TEST(FormatTemplate, RightAlignsAndRoundsToTheDecimalsShown) {
  const TemplateCase cases[] = {
      {3.14159, "###.##", "  3.14"},
      {-3.14159, "###.##", " -3.14"},
      {12.5f, "####.#", "  12.5"},
      {1234.5678, "######.###", "  1234.568"},
      {7, "###", "  7"},
      {123, "###", "123"},
      {-12, "###", "-12"},
      {.5, "##.##", " 0.50"},
      {.5, "#.##", "0.50"},
      {-.5, "#.##", "-.50"},
      {.5, ".##", ".50"},
      {0, "##.##", " 0.00"},
      {-0.001, "##.##", " 0.00"},  // no sign on a value that rounds to zero
      {.00123, "#.#####", "0.00123"},
      {5, "###.", "  5."},
      {99.996, "###.##", "100.00"},
      {12.345f, " ###.##", "  12.35"},
      {42, "N=### units", "N= 42 units"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatTemplate(c.value, c.tmpl), c.text) << c.value << " in \"" << c.tmpl << '"';
  }
}

// The width is judged after rounding: 999.996 becomes 1000.00, seven characters for a field of
// six.
TEST(FormatTemplate, TooWideValuesArePrintedInFullAfterAPercentSign) {
  const TemplateCase cases[] = {
      {12345.678, "###.##", "%12345.68"},
      {-123, "###", "%-123"},
      {999.996, "###.##", "%1000.00"},  // widened by the rounding
      {9.996, "#.##", "%10.00"},
      {-.5, ".##", "%-.50"},
      {1234, " ##", " %1234"},
  };
  for (const TemplateCase& c : cases) {
    EXPECT_EQ(FormatTemplate(c.value, c.tmpl), c.text) << c.value << " in \"" << c.tmpl << '"';
  }
}

TEST(FormatTemplate, OddInputsDoNotFail) {
  EXPECT_EQ(FormatTemplate(std::numeric_limits<double>::quiet_NaN(), "###.##"), "%NaN");
  EXPECT_EQ(FormatTemplate(-std::numeric_limits<double>::infinity(), "###"), "%-INF");
  // A template without a # field gets the number appended after a blank.
  EXPECT_EQ(FormatTemplate(5, "value"), "value 5");
  // The largest float, all 39 digits of it.
  EXPECT_EQ(FormatTemplate(3.4e38f, "#.#"), "%339999995214436424907732413799364296704.0");
}

}  // namespace
}  // namespace tolvar
