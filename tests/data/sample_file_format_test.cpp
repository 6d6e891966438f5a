/*
 * Feeds whole files as byte strings to ParseSampleFile and checks both results: the returned
 * reading with its code, place and detail, and the pattern filled on the way. Parsing runs in file
 * order and stops at the first failure, so what was read before it stays in the pattern.
 */
#include "data/sample_file_format.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/file_error_codes.h"

namespace tolvar {
namespace {

using namespace file_error;

// Bytes in, the failure with its place out: what a reader of a file must be able to name without
// knowing the file.
TEST(ParseSampleFile, NamesThePlaceOfTheFirstFailure) {
  struct Case {
    const char* bytes;
    int code;
    const char* where;
    bool elementsRead;
    int kept;
  };
  // elementsRead is true once the elements line is in, even when a later number fails. The last
  // column counts the whole pairs before the failure: "4.26, 20, 3.34, 1x" keeps one.
  const Case cases[] = {
      {"ID\r\nSI O\r\nT\r\n2, 1.5406, 0\r\n4.26, 20, 3.34, 100\r\n", 0, "", true, 2},
      {"", PastEnd, "the SampleID", false, 0},
      {"ID\r\n", PastEnd, "the elements", false, 0},
      {"ID\r\nSI O\r\nT\r\nx, 1.5406, 0\r\n", TypeMismatch, "the count", true, 0},
      {"ID\r\nSI O\r\nT\r\n2, 1.5406, 1e40\r\n", Overflow, "the RIR", true, 0},
      {"ID\r\nSI O\r\nT\r\n3, 1.5406, 0\r\n4.26, 20, 3.34, 1x\r\n", TypeMismatch, "pair 2 of 3", true, 1},
      {"ID\r\nSI O\r\nT\r\n3, 1.5406, 0\r\n4.26, 20\r\n", PastEnd, "pair 2 of 3", true, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.bytes);
    PatternSlot pattern;
    const SampleReading reading = ParseSampleFile(c.bytes, {8, 0, 1000, 0}, pattern);
    EXPECT_EQ(reading.failure.code, c.code);
    EXPECT_EQ(reading.failure.where, c.code ? c.where : "");
    EXPECT_EQ(reading.elementsRead, c.elementsRead);
    EXPECT_EQ(pattern.count, c.kept);
    // The scale is 1 even for empty input.
    EXPECT_EQ(pattern.scale, 1);
  }
}

TEST(ParseSampleFile, AFailureLeavesTheFieldsAfterItAsTheyWere) {
  PatternSlot pattern;
  pattern.title = "old title";
  pattern.Lamda = 2.5f;
  // The text ends after the elements, so neither title nor Lamda is reached.
  const SampleReading reading = ParseSampleFile("NEW\r\n  SI O  \r\n", {8, 0, 1000, 0}, pattern);
  EXPECT_EQ(reading.failure.where, "the title");
  EXPECT_EQ(pattern.id, "NEW");
  EXPECT_EQ(pattern.elements, "SI O");
  EXPECT_EQ(pattern.title, "old title");
  EXPECT_EQ(pattern.Lamda, 2.5f);
}

TEST(ParseSampleFile, MoreLinesThanThePatternHoldsSaysSoInTheDetail) {
  PatternSlot pattern;
  // The leading 2 in the braces is the number of lines the pattern may hold. The third pair is
  // reported as a failure, but the first two stay in the pattern.
  const SampleReading reading =
      ParseSampleFile("ID\r\nSI\r\nT\r\n3, 1.5406, 0\r\n4.26, 20, 3.34, 100, 2.5, 30\r\n", {2, 0, 1000, 0}, pattern);
  EXPECT_EQ(reading.failure.code, TypeMismatch);
  EXPECT_EQ(reading.failure.where, "pair 3 of 3");
  EXPECT_EQ(reading.failure.detail, "more lines than the 2 a pattern holds; the first 2 are kept");
  EXPECT_EQ(pattern.count, 2);
  EXPECT_EQ(pattern.lines[2].d, 3.34f);
}

}  // namespace
}  // namespace tolvar
