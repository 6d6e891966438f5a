#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <span>
#include <fstream>
#include <iterator>
#include <limits>
#include <random>
#include <vector>

#include "data/zdata_record.h"
#include "platform/file_error_codes.h"
#include "platform/temp_folder.h"

namespace tolvar {
namespace {

using testing::TempFolder;

std::vector<unsigned char> FileBytes(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

class ZdataRecordTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(file.Open(files, "ZDATA.BIN"), 0); }

  // The record at `position` read through the open file is the one its bytes on the disk hold.
  void ExpectReadAsTheBytes(long position, int maxLines) {
    const std::vector<unsigned char> held = FileBytes(folder.path / "ZDATA.BIN");
    const std::span<const std::byte> bytes(reinterpret_cast<const std::byte*>(held.data()), held.size());
    ZdataHeader fromFile, fromBytes;
    std::vector<PatternLine> fileLines, byteLines;
    int fileCount = -1, byteCount = -1;
    ASSERT_EQ(ReadZdataRecord(file, position, maxLines, fromFile, fileLines, fileCount), 0);
    ASSERT_EQ(ReadZdataRecord(bytes, position, maxLines, fromBytes, byteLines, byteCount), 0);
    EXPECT_EQ(std::memcmp(&fromFile, &fromBytes, sizeof fromFile), 0);
    ASSERT_EQ(byteCount, fileCount);
    for (int j = 1; j <= fileCount; ++j)
      ASSERT_EQ(std::memcmp(&fileLines[j], &byteLines[j], sizeof(PatternLine)), 0) << "line " << j;
  }

  TempFolder folder;
  Files files{folder.path.string()};
  BinaryFile file;
};

TEST_F(ZdataRecordTest, ByteLayoutOfTwoRecords) {
  // An empty record at byte 1, then a record of two lines at byte 17.
  ASSERT_EQ(WriteZdataRecord(file, 1, 1.5f, 2, 4.25f, {}), 0);
  const PatternLine lines[] = {{.theta = 0.5f, .d = 4.25f, .intensity = 100, .code = 7},
                               {.theta = 2, .d = -1, .intensity = 0.25f, .code = 0}};
  ASSERT_EQ(WriteZdataRecord(file, 17, 1.5f, 2, 4.25f, lines), 0);
  file.Close();

  // Little-endian IEEE single precision: 1.0 = 3F800000, 1.5 = 3FC00000, 2.0 = 40000000,
  // 4.25 = 40880000, 100 = 42C80000, 7 = 40E00000, 0.5 = 3F000000, -1 = BF800000, 0.25 = 3E800000.
  const std::vector<unsigned char> expected = {
      0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x88, 0x40,  // n 0
      0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0xC0, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00, 0x00, 0x88, 0x40,  // n 2
      0x00, 0x00, 0x88, 0x40, 0x00, 0x00, 0xC8, 0x42, 0x00, 0x00, 0xE0, 0x40, 0x00, 0x00, 0x00, 0x3F,  // line 1
      0x00, 0x00, 0x80, 0xBF, 0x00, 0x00, 0x80, 0x3E, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x40,  // line 2
  };
  EXPECT_EQ(FileBytes(folder.path / "ZDATA.BIN"), expected);
}

TEST_F(ZdataRecordTest, ReadsBackWhatWasWritten) {
  const PatternLine lines[] = {{.theta = 0.1f, .d = 3.3f, .intensity = 80, .code = 5},
                               {.theta = 0.2f, .d = 2.2f, .intensity = 20, .code = 3}};
  ASSERT_EQ(WriteZdataRecord(file, 33, 1.5406f, 3.4f, 3.5f, lines), 0);
  ZdataHeader header;
  std::vector<PatternLine> read;  // grows as needed
  int count = -1;
  ASSERT_EQ(ReadZdataRecord(file, 33, 140, header, read, count), 0);
  EXPECT_EQ(header.n, 2);
  EXPECT_EQ(header.Lamda, 1.5406f);
  EXPECT_EQ(header.rir, 3.4f);
  EXPECT_EQ(header.firstD, 3.5f);
  ASSERT_EQ(count, 2);
  EXPECT_EQ(read[2].d, 2.2f);
  EXPECT_EQ(read[2].intensity, 20);
  EXPECT_EQ(read[2].code, 3);
  EXPECT_EQ(read[2].theta, 0.2f);
  // At most maxLines lines are read.
  ASSERT_EQ(ReadZdataRecord(file, 33, 1, header, read, count), 0);
  EXPECT_EQ(header.n, 2);
  EXPECT_EQ(count, 1);
}

TEST_F(ZdataRecordTest, PositionsBeyondTheFileOrNoneReadAsAnEmptyRecord) {
  ASSERT_EQ(WriteZdataRecord(file, 1, 1.5f, 2, 4.25f, {}), 0);
  std::vector<PatternLine> lines;
  ZdataHeader header;
  int count = -1;
  const float positions[] = {17, 1e6f, 0, -5, std::numeric_limits<float>::quiet_NaN(),
                             std::numeric_limits<float>::infinity(), 1e30f};
  for (float position : positions) {
    header.n = 9;
    ASSERT_EQ(ReadZdataRecord(file, ZdataPosition(position), 140, header, lines, count), 0) << position;
    EXPECT_EQ(header.n, 0) << position;
    EXPECT_EQ(header.Lamda, 0) << position;
    EXPECT_EQ(count, 0) << position;
  }
}

TEST_F(ZdataRecordTest, ARecordRunningPastTheEndGetsZeroLines) {
  // A header that promises 3 lines with only one written: the missing ones read as zeros.
  const PatternLine one[] = {{.theta = 0.1f, .d = 3, .intensity = 9, .code = 7}};
  ASSERT_EQ(WriteZdataRecord(file, 1, 1.5f, 2, 3, one), 0);
  ASSERT_EQ(file.WriteFloat(1, 3), 0);
  ZdataHeader header;
  std::vector<PatternLine> lines;
  int count = 0;
  ASSERT_EQ(ReadZdataRecord(file, 1, 140, header, lines, count), 0);
  EXPECT_EQ(count, 3);
  EXPECT_EQ(lines[1].d, 3);
  EXPECT_EQ(lines[3].d, 0);
  EXPECT_EQ(lines[3].intensity, 0);
}

// The file's bytes held in memory read as the file does: at every record, past the end, at none.
TEST_F(ZdataRecordTest, TheBytesReadAsTheFile) {
  const PatternLine lines[] = {{.theta = 0.1f, .d = 3.3f, .intensity = 80, .code = 5},
                               {.theta = 0.2f, .d = 2.2f, .intensity = 20, .code = 3}};
  ASSERT_EQ(WriteZdataRecord(file, 1, 1.5406f, 3.4f, 3.5f, lines), 0);
  ASSERT_EQ(WriteZdataRecord(file, 49, 0.7093f, 1, 2, lines), 0);
  ASSERT_EQ(file.WriteFloat(49, 5), 0);  // promises 5 lines, holds 2
  for (long position : {1L, 17L, 49L, 95L, 1000L, 0L}) {
    SCOPED_TRACE(position);
    ExpectReadAsTheBytes(position, 4);
  }
}

// Reads come through a read-ahead buffer that the handle's own writes must keep current: random
// records written over and beside one another, reads anywhere (across the buffer's edges, past
// the end, into a file that grew after it was read), each checked against the file's bytes.
TEST_F(ZdataRecordTest, ReadsSeeEveryEarlierWrite) {
  std::mt19937 random(7);
  std::uniform_int_distribution<long> position(1, 200000);
  std::uniform_int_distribution<int> lineCount(0, 150);  // more than one chunk of lines at times
  for (int step = 0; step < 400; ++step) {
    SCOPED_TRACE(step);
    const long at = position(random);
    if (step % 3 != 2) {
      std::vector<PatternLine> lines(static_cast<std::size_t>(lineCount(random)));
      for (PatternLine& line : lines) line = {.theta = float(step), .d = float(at), .intensity = float(random() % 100)};
      ASSERT_EQ(WriteZdataRecord(file, at, 1.5406f, float(step), 2, lines), 0);
    }
    ExpectReadAsTheBytes(at, 200);
    if (HasFatalFailure()) return;
  }
}

TEST_F(ZdataRecordTest, AFileNotOpenIsABadFileNumber) {
  file.Close();
  ZdataHeader header;
  std::vector<PatternLine> lines;
  int count = 0;
  EXPECT_EQ(ReadZdataRecord(file, 1, 140, header, lines, count), file_error::BadFileNumber);
  EXPECT_EQ(WriteZdataRecord(file, 1, 1, 1, 1, {}), file_error::BadFileNumber);
}

TEST(ZdataLineCount, DamagedCountsStayInsideTheSlot) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    float n;
    int expected;
  };
  const Case cases[] = {{0, 0}, {3, 3}, {2.9f, 2}, {-1, 0}, {nan, 0}, {140, 140}, {141, 140}, {1e30f, 140}};
  for (const Case& c : cases) EXPECT_EQ(ZdataLineCount(c.n, 140), c.expected) << c.n;
  EXPECT_EQ(ZdataLineCount(5, 0), 0);
}

}  // namespace
}  // namespace tolvar
