/*
 * Writes a large file of repeated records and checks that the converter's byte count, number count
 * and sum match one record's figures times the number of records.
 */
#include "gen/number_floor.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>

#include "platform/temp_folder.h"

namespace tolvar::gen {
namespace {

// Numbers that straddle the floor's read blocks are converted whole, once.
TEST(NumberFloorTest, ConvertsEveryNumberAcrossBlocks) {
  tolvar::testing::TempFolder folder;
  const std::string path = (folder.path / "N.DB").string();
  const std::string record = "33-1161*\r\nSI O\r\n 2 , 1.5406 , .25\r\n 4.257 , 22 , -7 \r\n";
  constexpr long Records = 100000;  // several megabytes
  {
    std::ofstream out(path, std::ios::binary);
    for (long i = 0; i < Records; ++i) out << record;
  }
  NumberFloorCount count;
  ASSERT_EQ(ConvertFileNumbers(path, count), 0);
  EXPECT_EQ(count.bytes, static_cast<long>(record.size()) * Records);
  EXPECT_EQ(count.numbers, 8 * Records);  // 33, -1161, 2, 1.5406, .25, 4.257, 22, -7
  // A hyphen counts as a minus sign, so one record adds up to -1104.9524. The tolerance grows with
  // the record count, to 0.1 here.
  EXPECT_NEAR(count.sum, (33 - 1161 + 2 + 1.5406 + 0.25 + 4.257 + 22 - 7) * Records, 1e-6 * Records);

  NumberFloorCount none;
  EXPECT_NE(ConvertFileNumbers((folder.path / "MISSING").string(), none), 0);
}

}  // namespace
}  // namespace tolvar::gen
