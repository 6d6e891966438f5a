/*
 * Checks how the text of a parameter file fills the item table: line n belongs to item n, what
 * follows the colon is stored with its leading blank, and a missing line ends the reading with a
 * failure that names it.
 */
#include "data/parameter_file_format.h"

#include <gtest/gtest.h>

#include <string>

#include "data/parameter_table.h"
#include "data/parameter_texts.h"
#include "platform/file_error_codes.h"

namespace tolvar {
namespace {

std::string Lines(int count) {
  std::string text;
  for (int i = 1; i <= count; ++i) text += "Label " + std::to_string(i) + ": value " + std::to_string(i) + "\r\n";
  return text;
}

TEST(ParseParameterFile, KeepsWhatFollowsTheColonButNeverTheSampleName) {
  ItemTable table;
  EnsureParameterTable(table);
  table[1].value = "KEPT.DI";
  // The returned ReadFailure converts to true on failure, so EXPECT_FALSE means the reading
  // succeeded.
  EXPECT_FALSE(ParseParameterFile(Lines(ParameterItems), table));
  EXPECT_EQ(table[1].value, "KEPT.DI");
  EXPECT_EQ(table[2].value, " value 2");
  EXPECT_EQ(table[ParameterItems].value, " value 20");
}

TEST(ParseParameterFile, AShortFileFailsAtItsFirstMissingLineAndKeepsTheRest) {
  ItemTable table;
  EnsureParameterTable(table);
  table[8].value = "old";
  const ReadFailure failure = ParseParameterFile(Lines(7), table);
  EXPECT_EQ(failure.code, file_error::PastEnd);
  EXPECT_EQ(failure.where, "line 8");
  EXPECT_EQ(table[7].value, " value 7");
  EXPECT_EQ(table[8].value, "old");
}

}  // namespace
}  // namespace tolvar
