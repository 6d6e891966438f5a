#include "standards/reference_lines.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

std::vector<JcpdsRow> Rows(std::initializer_list<std::pair<double, double>> list) {
  std::vector<JcpdsRow> rows;
  for (auto [d, intensity] : list) rows.push_back({d, intensity, 0, false, 0, 0, 0});
  return rows;
}

TEST(ReferenceLinesTest, DecreasingDWithThePeakCodes) {
  ReferenceLineNotes notes;
  // Out of order, as some files list them.
  std::vector<PatternLine> lines = ReferenceLines(Rows({{2.12, 20}, {1.84, 100}, {1.97, 80}, {1.0713, 10}, {1.0941, 10}}), notes);
  ASSERT_EQ(lines.size(), 5u);
  const float d[] = {2.12f, 1.97f, 1.84f, 1.0941f, 1.0713f};
  const float codes[] = {3, 5, 7, 0, 0};
  for (std::size_t j = 0; j < 5; ++j) {
    EXPECT_EQ(lines[j].d, d[j]) << j;
    EXPECT_EQ(lines[j].code, codes[j]) << j;
    EXPECT_EQ(lines[j].theta, 0) << j;
  }
  EXPECT_EQ(notes.zeroIntensity + notes.merged + notes.leftOut, 0);
  EXPECT_EQ(notes.strongest, 100);
  EXPECT_FALSE(notes.allEqual);
}

TEST(ReferenceLinesTest, ZeroIntensitiesGoAndRepeatedDMerge) {
  ReferenceLineNotes notes;
  // 2.0 listed twice with one intensity: one line indexed twice. 1.5 with two intensities: two
  // reflections that coincide, added.
  std::vector<PatternLine> lines =
      ReferenceLines(Rows({{3.0, 0}, {2.0, 100}, {2.0, 100}, {1.5, 30}, {1.5, 12}, {1.2, 0}}), notes);
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0].intensity, 100);
  EXPECT_EQ(lines[1].d, 1.5f);
  EXPECT_EQ(lines[1].intensity, 42);
  EXPECT_EQ(notes.zeroIntensity, 2);
  EXPECT_EQ(notes.merged, 2);
  EXPECT_TRUE(ReferenceLines(Rows({{2.0, 0}}), notes).empty());
}

TEST(ReferenceLinesTest, ScalesTheStrongestTo100) {
  ReferenceLineNotes notes;
  std::vector<PatternLine> lines = ReferenceLines(Rows({{4.0, 64.75}, {3.0, 10}, {2.0, 0.02}}), notes);
  ASSERT_EQ(lines.size(), 2u);  // 0.02 of 64.75 is below 0.05 once scaled
  EXPECT_EQ(lines[0].intensity, 100);
  EXPECT_EQ(lines[1].intensity, 15.4f);
  EXPECT_EQ(notes.strongest, 64.75);
  EXPECT_EQ(notes.zeroIntensity, 1);
  // Unscaled intensities stay as the file has them.
  lines = ReferenceLines(Rows({{4.0, 100}, {3.0, 12.345}}), notes);
  EXPECT_EQ(lines[1].intensity, 12.345f);
}

TEST(ReferenceLinesTest, KeepsTheStrongestWhenThereAreTooMany) {
  // 200 reflections: the first 60 (the largest d) of intensity 1, the others 2 to 6, one of 100.
  std::vector<JcpdsRow> rows;
  for (int j = 0; j < 200; ++j) rows.push_back({10.0 - j * 0.04, j == 150 ? 100.0 : j < 60 ? 1.0 : 2.0 + j % 5, 0, false, 0, 0, 0});
  ReferenceLineNotes notes;
  std::vector<PatternLine> lines = ReferenceLines(rows, notes);
  ASSERT_EQ(lines.size(), static_cast<std::size_t>(MaxReferenceLines));
  EXPECT_EQ(notes.leftOut, 60);
  EXPECT_FLOAT_EQ(lines.front().d, 10.0f - 60 * 0.04f);
  for (std::size_t j = 1; j < lines.size(); ++j) EXPECT_GT(lines[j - 1].d, lines[j].d);
  for (const PatternLine& line : lines) EXPECT_EQ(line.code == 7, line.intensity == 100);
}

TEST(ReferenceLinesTest, SaysWhenEveryIntensityIsTheSame) {
  ReferenceLineNotes notes;
  std::vector<PatternLine> lines = ReferenceLines(Rows({{2.076, 100}, {1.795, 100}, {1.271, 100}}), notes);
  EXPECT_TRUE(notes.allEqual);
  // Equal intensities rank the larger d first.
  EXPECT_EQ(lines[0].code, 7);
  EXPECT_EQ(lines[1].code, 5);
  EXPECT_EQ(lines[2].code, 3);
  ReferenceLines(Rows({{2.0, 100}}), notes);
  EXPECT_FALSE(notes.allEqual);
}

}  // namespace
}  // namespace tolvar
