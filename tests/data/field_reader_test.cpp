#include "data/field_reader.h"

#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cstdint>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "platform/file_error_codes.h"
#include "platform/files.h"
#include "platform/temp_folder.h"

namespace tolvar {
namespace {

// One read and what it must give: a text, a number, or skipped numbers.
struct Step {
  char kind;  // 'T' text, 'N' number, 'S' skip `value` numbers, 'E' at the end
  int code;
  std::string text;
  float value = 0;
};

struct Case {
  const char* name;
  std::string input;
  std::vector<Step> steps;
};

class FieldReaderTest : public ::testing::Test {
 protected:
  testing::TempFolder folder;
  Files files{folder.path.string()};

  void Run(const Case& c) {
    {
      std::ofstream out(folder.path / "F.TXT", std::ios::binary | std::ios::trunc);
      out << c.input;
    }
    InputFile file;
    ASSERT_EQ(file.Open(files, "F.TXT"), 0);
    FieldReader reader(file);
    int index = 0;
    for (const Step& step : c.steps) {
      SCOPED_TRACE(std::string(c.name) + ", step " + std::to_string(++index));
      if (step.kind == 'T') {
        std::string text = "old";
        EXPECT_EQ(reader.ReadText(text), step.code);
        EXPECT_EQ(text, step.text);
      } else if (step.kind == 'N') {
        float value = -1;
        EXPECT_EQ(reader.ReadNumber(value), step.code);
        EXPECT_EQ(value, step.value);
      } else if (step.kind == 'S') {
        EXPECT_EQ(reader.SkipNumbers(static_cast<long>(step.value)), step.code);
      } else {
        EXPECT_EQ(reader.AtEnd(), step.code == 1);
      }
    }
  }
};

using namespace file_error;

TEST_F(FieldReaderTest, TextsAndNumbers) {
  const Case cases[] = {
      {"quoted text with commas", "\"QUARTZ, LOW\" , SI O2\r\n",
       {{'T', 0, "QUARTZ, LOW"}, {'T', 0, "SI O2"}, {'T', PastEnd, ""}}},
      {"text after a closing quote is dropped", "  \"A\" junk, B\n", {{'T', 0, "A"}, {'T', 0, "B"}}},
      {"a quote inside a text is kept", "5\" DISC\n", {{'T', 0, "5\" DISC"}}},
      {"an unclosed quote ends at the line end", "\"OPEN, ENDED\nX\n",
       {{'T', 0, "OPEN, ENDED"}, {'T', 0, "X"}}},
      {"blanks around a text are dropped", " \t SI ZN  \t\r\n", {{'T', 0, "SI ZN"}}},
      {"empty line is an empty text", "\r\n\r\nX\r\n", {{'T', 0, ""}, {'T', 0, ""}, {'T', 0, "X"}}},
      {"blanks around commas", "4.257 , 22 , 5\r\n",
       {{'N', 0, "", 4.257f}, {'N', 0, "", 22}, {'N', 0, "", 5}, {'N', PastEnd, ""}}},
      {"numbers end at blanks and line ends", "27 1.5405\n0\r4.26,20",
       {{'N', 0, "", 27}, {'N', 0, "", 1.5405f}, {'N', 0, "", 0}, {'N', 0, "", 4.26f}, {'N', 0, "", 20},
        {'E', 1, ""}}},
      {"empty number field", "1,,2 , ,3",
       {{'N', 0, "", 1}, {'N', 0, "", 0}, {'N', 0, "", 2}, {'N', 0, "", 0}, {'N', 0, "", 3}}},
      {"number forms", ".9898, -2.5, +7, 1E2, 5., 1e-99999",
       {{'N', 0, "", .9898f}, {'N', 0, "", -2.5f}, {'N', 0, "", 7}, {'N', 0, "", 100}, {'N', 0, "", 5},
        {'N', 0, "", 0}}},
      {"a field that is not a number, then the next", "abc, 5\n", {{'N', TypeMismatch, ""}, {'N', 0, "", 5}}},
      {"overflow", "1e99999, -1e99999, 1e39, 3.4e38",
       {{'N', Overflow, ""}, {'N', Overflow, ""}, {'N', Overflow, ""}, {'N', 0, "", 3.4e38f}}},
      {"not plain decimals", "nan, inf, NaN, -Infinity, 0x10, --5, 1e, ., -, 1.2.3",
       {{'N', TypeMismatch, ""}, {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""},
        {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""},
        {'N', TypeMismatch, ""}, {'N', TypeMismatch, ""}}},
      {"end of file", "", {{'T', PastEnd, ""}, {'N', PastEnd, ""}, {'S', PastEnd, "", 1}, {'E', 1, ""}}},
      {"end after blanks and line ends", "7 \r\n \r\n", {{'N', 0, "", 7}, {'E', 1, ""}, {'N', PastEnd, ""}}},
      {"skipped numbers", "1, 2\n3, 4", {{'S', 0, "", 3}, {'N', 0, "", 4}, {'S', PastEnd, "", 2}}},
  };
  for (const Case& c : cases) Run(c);
}

TEST_F(FieldReaderTest, SkipLineDropsTheRestOfTheLine) {
  {
    std::ofstream out(folder.path / "F.TXT", std::ios::binary);
    out << "1, rest, of it\r\n2\r3";
  }
  InputFile file;
  ASSERT_EQ(file.Open(files, "F.TXT"), 0);
  FieldReader reader(file);
  float value = 0;
  EXPECT_EQ(reader.ReadNumber(value), 0);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadNumber(value), 0);
  EXPECT_EQ(value, 2);
  reader.SkipLine();
  EXPECT_EQ(reader.ReadNumber(value), 0);
  EXPECT_EQ(value, 3);
}

TEST_F(FieldReaderTest, MegabyteFieldsAreCutOrRefusedQuickly) {
  const std::string huge(1 << 20, '7');
  Run({"a 1 MB text line", std::string(1 << 20, 'A') + "\r\n9\r\n",
       {{'T', 0, std::string(FieldReader::MaxTextLength, 'A')}, {'N', 0, "", 9}}});
  Run({"a 1 MB quoted text", "\"" + std::string(1 << 20, 'B') + "\", C",
       {{'T', 0, std::string(FieldReader::MaxTextLength, 'B')}, {'T', 0, "C"}}});
  Run({"a 1 MB number", huge + ", 5", {{'N', TypeMismatch, ""}, {'N', 0, "", 5}}});
  Run({"a 1 MB number skipped", huge + ", 5", {{'S', 0, "", 1}, {'N', 0, "", 5}}});
}

// Skipping numbers must leave the file exactly where reading them would: the next record's
// header is read from there. Checked for every count, with fields straddling the read-ahead
// buffer's end.
TEST_F(FieldReaderTest, SkippingStopsWhereReadingStops) {
  const std::string texts[] = {
      "1, 2\nNEXT\n",        "1,2,3\r\nNEXT",       "1 2  3 \nNEXT\n", "1,,2 , ,3\nNEXT",
      "4.2 , 5\r\n\r\nNEXT", "x y,z\rNEXT\r",        "7 ,\n8\nNEXT",     "9 \t\n,10\nNEXT",
  };
  for (const std::string& text : texts) {
    for (std::size_t pad : {std::size_t{0}, std::size_t{65536 - 3}, std::size_t{65536 - 1}}) {
      const std::string input = std::string(pad, ' ') + text;
      {
        std::ofstream out(folder.path / "F.TXT", std::ios::binary | std::ios::trunc);
        out << input;
      }
      for (long count = 0; count <= 6; ++count) {
        SCOPED_TRACE("text " + text + ", pad " + std::to_string(pad) + ", count " + std::to_string(count));
        InputFile readFile, skipFile;
        ASSERT_EQ(readFile.Open(files, "F.TXT"), 0);
        ASSERT_EQ(skipFile.Open(files, "F.TXT"), 0);
        FieldReader reading(readFile), skipping(skipFile);
        int readCode = 0;
        for (long i = 0; i < count && readCode != PastEnd; ++i) {
          float value = 0;
          readCode = reading.ReadNumber(value);
          if (readCode == TypeMismatch) readCode = 0;
        }
        EXPECT_EQ(skipping.SkipNumbers(count), readCode);
        reading.SkipLine();
        skipping.SkipLine();
        std::string afterReading, afterSkipping;
        EXPECT_EQ(reading.ReadText(afterReading), skipping.ReadText(afterSkipping));
        EXPECT_EQ(afterReading, afterSkipping);
      }
    }
  }
}

// Every short decimal converts to the float from_chars gives: mantissas around the 2^24 limit and
// random ones, at every number of decimals.
TEST(ParseFloatField, ShortDecimalsRoundLikeFromChars) {
  std::mt19937 random(7);
  std::vector<std::uint32_t> mantissas = {0, 1, 9, 10, 16777215, 16777216, 16777217, 99999999};
  for (int i = 0; i < 20000; ++i) mantissas.push_back(random() % 20000000);
  for (std::uint32_t mantissa : mantissas) {
    const std::string digits = std::to_string(mantissa);
    for (std::size_t decimals = 0; decimals <= 12; ++decimals) {
      std::string text = digits.size() > decimals ? digits : std::string(decimals - digits.size() + 1, '0') + digits;
      if (decimals > 0) text.insert(text.size() - decimals, ".");
      float expected = 0, parsed = -1;
      std::from_chars(text.data(), text.data() + text.size(), expected);
      ASSERT_EQ(ParseFloatField(text.data(), text.size(), parsed), 0) << text;
      ASSERT_EQ(std::bit_cast<std::uint32_t>(parsed), std::bit_cast<std::uint32_t>(expected)) << text;
    }
  }
}

TEST(ParseFloatField, WholeFieldsOnly) {
  float value = -1;
  EXPECT_EQ(ParseFloatField("", 0, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ParseFloatField("12x", 3, value), file_error::TypeMismatch);
  EXPECT_EQ(ParseFloatField("0.00000000000000000000000000000000000000000000000001", 52, value), 0);
  EXPECT_EQ(value, 0);
  EXPECT_EQ(ParseFloatField("100000000000000000000000000000000000000000", 42, value), file_error::Overflow);
  EXPECT_EQ(ParseFloatField("-1e-99999", 9, value), 0);
  EXPECT_EQ(value, 0);
}

}  // namespace
}  // namespace tolvar
