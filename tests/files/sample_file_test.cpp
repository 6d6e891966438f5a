#include "files/sample_file.h"

#include <bit>
#include <cmath>
#include <cstdint>
#include <fstream>
#include <random>
#include <sstream>
#include <string>

#include "data/field_reader.h"
#include "data/line_position.h"
#include "frame/screen_fixture.h"
#include "platform/file_error_codes.h"

namespace tolvar {
namespace {

using namespace file_error;

const std::string kSample =
    "E6-1-15\r\n"
    "  SI ZN PB FE AU CU  \r\n"
    "Exercise 6.1.15\r\n"
    "4, 1.5405, 0\r\n"
    "4.26, 20, 3.423, 7\r\n"
    "3.344, 100, 2.5,\r\n"
    " 3\r\n";

class SampleFileTest : public testing::ScreenTest {
 protected:
  PatternSlot& slot(int n = 2) { return session.state.slots[n]; }
  ParameterSet& parameters() { return session.state.parameters; }

  void Put(std::string_view name, std::string_view bytes) {
    std::ofstream out(PathOf(name), std::ios::binary | std::ios::trunc);
    out << bytes;
  }
  std::string Get(std::string_view name) {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Read(std::string_view bytes, int n = 2) {
    Put("S.DI", bytes);
    ReadSampleFile(session, n, "S.DI");
  }
  // The message the report rule left on row 23 ("" when the row is blank).
  std::string Message() {
    std::string row = console.RowText(23);
    std::size_t end = row.find_last_not_of(' ');
    return end == std::string::npos ? "" : row.substr(13, end - 12);
  }
  void ExpectLine(int i, float d, float intensity) {
    SCOPED_TRACE("line " + std::to_string(i));
    EXPECT_EQ(slot().lines[i].d, d);
    EXPECT_EQ(slot().lines[i].intensity, intensity);
    EXPECT_EQ(slot().lines[i].theta, ThetaFromD(slot().Lamda, d));
  }
};

TEST_F(SampleFileTest, ReadsTheHeaderAndThePairs) {
  slot().lines.assign(5, PatternLine{0, 0, 0, 7});
  Read(kSample);
  const PatternSlot& p = slot();
  EXPECT_EQ(p.id, "E6-1-15");
  EXPECT_EQ(p.elements, "SI ZN PB FE AU CU");
  EXPECT_EQ(p.title, "Exercise 6.1.15");
  EXPECT_EQ(p.Lamda, 1.5405f);
  EXPECT_EQ(p.rir, 0);
  EXPECT_EQ(p.scale, 1);
  EXPECT_EQ(p.fileName, "S.DI");
  ASSERT_EQ(p.count, 4);
  ExpectLine(1, 4.26f, 20);
  ExpectLine(2, 3.423f, 7);
  ExpectLine(3, 3.344f, 100);
  ExpectLine(4, 2.5f, 3);
  EXPECT_EQ(p.lines[1].code, 0);
  EXPECT_EQ(parameters().sampleFileName, "S.DI");
  EXPECT_EQ(parameters().sampleMajorElements, "SI ZN PB FE AU CU");
  EXPECT_EQ(session.state.lastFileError, 0);
  EXPECT_EQ(Message(), "");
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(SampleFileTest, OnlyTheSampleSlotSetsTheParameterNames) {
  Read(kSample, 7);
  EXPECT_EQ(slot(7).count, 4);
  EXPECT_EQ(parameters().sampleFileName, "");
  EXPECT_EQ(parameters().sampleMajorElements, "");
}

TEST_F(SampleFileTest, LineEndsOfEveryKindReadTheSame) {
  auto replaced = [](std::string text, std::string_view by) {
    std::string out;
    for (std::size_t i = 0; i < text.size(); ++i) {
      if (text.compare(i, 2, "\r\n") == 0) {
        out += by;
        ++i;
      } else {
        out += text[i];
      }
    }
    return out;
  };
  const std::string forms[] = {kSample, replaced(kSample, "\n"), replaced(kSample, "\r"),
                               kSample.substr(0, kSample.size() - 2),
                               // one pair a line, or all on the count's line
                               "E6\nSI\nExercise 6.1.15\n4, 1.5405, 0\n4.26, 20\n3.423, 7\n3.344, 100\n2.5, 3\n",
                               "E6\nSI\nExercise 6.1.15\n4, 1.5405, 0, 4.26, 20, 3.423, 7, 3.344, 100, 2.5, 3"};
  for (const std::string& form : forms) {
    SCOPED_TRACE(form);
    Read(form);
    EXPECT_EQ(slot().title, "Exercise 6.1.15");
    ASSERT_EQ(slot().count, 4);
    ExpectLine(2, 3.423f, 7);
    ExpectLine(4, 2.5f, 3);
    EXPECT_EQ(session.state.lastFileError, 0);
  }
}

TEST_F(SampleFileTest, PairsSplitOverLinesReadAsOnOneLine) {
  Read("A\r\nB\r\nC\r\n2, 1.5406, 0\r\n3.037, 2\r\n2.349, 1\r\n");
  std::vector<PatternLine> split(slot().lines.begin() + 1, slot().lines.begin() + 3);
  Read("A\r\nB\r\nC\r\n2, 1.5406, 0\r\n3.037, 2, 2.349, 1\r\n");
  EXPECT_EQ(slot().count, 2);
  for (int i = 1; i <= 2; ++i) {
    EXPECT_EQ(slot().lines[i].d, split[i - 1].d);
    EXPECT_EQ(slot().lines[i].intensity, split[i - 1].intensity);
  }
}

TEST_F(SampleFileTest, LinesOutsideTheFiltersAreDroppedAndTheRestMoveUp) {
  const std::string header = "A\r\nB\r\nC\r\n5, 1.5406, 0\r\n";
  parameters().dMinimum = 5;
  Read(header + "4.26, 20, 3.423, 7, 3.344, 100, 2.5, 3, 1, 1\r\n");
  EXPECT_EQ(slot().count, 0);
  EXPECT_EQ(Message(), "");

  parameters().dMinimum = 0;
  parameters().dMaximum = 4;
  parameters().sampleIntensityBackground = 0.5f;
  // 4.26 beyond d-maximum; 3.423 too weak; 0.7 and 0 cannot diffract at 1.5406.
  Read(header + "4.26, 20, 3.423, .4, 3.344, .5, 0.7, 50, 0, 9\r\n");
  ASSERT_EQ(slot().count, 1);
  ExpectLine(1, 3.344f, 0.5f);

  parameters().dMaximum = 1000;
  Read(header + "4.26, 20, 3.423, .4, 3.344, 100, 2.5, 3, 2, 1\r\n");
  ASSERT_EQ(slot().count, 4);
  ExpectLine(2, 3.344f, 100);
  ExpectLine(4, 2, 1);
}

TEST_F(SampleFileTest, ATitleWithACommaIsCutAndTheCountFails) {
  Read("E6\r\nSI\r\nQuartz, low\r\n1, 1.5406, 0\r\n3.342, 100\r\n");
  EXPECT_EQ(slot().id, "E6");
  EXPECT_EQ(slot().title, "Quartz");
  EXPECT_EQ(slot().count, 0);
  EXPECT_EQ(session.state.lastFileError, TypeMismatch);
  EXPECT_EQ(Message(), "File formatt is incorrect");
  EXPECT_EQ(console.At(23, 14).fg, 14);
  EXPECT_EQ(console.At(23, 14).bg, 4);
  EXPECT_EQ(speaker.bells, 1);  // one message, not a cascade
}

TEST_F(SampleFileTest, FailuresAreReportedOnceAndKeepWhatWasRead) {
  struct Case {
    const char* name;
    std::string text;
    int code;
    const char* message;
    int count;
  };
  const std::string header = "A\r\nB\r\nC\r\n";
  const Case cases[] = {
      {"truncated", header + "5, 1.5406, 0\r\n4.26, 20, 3.423, 7, 3.344\r\n", PastEnd, "Input past end of file", 2},
      {"header only", "A\r\nB\r\n", PastEnd, "Input past end of file", 0},
      {"empty file", "", PastEnd, "Input past end of file", 0},
      {"NaN for a d", header + "3, 1.5406, 0\r\n4.26, 20, NaN, 7, 3.344, 100\r\n", TypeMismatch,
       "File formatt is incorrect", 1},
      {"overflowing intensity", header + "3, 1.5406, 0\r\n4.26, 20, 3.423, 1e99999, 3.344, 100\r\n", Overflow,
       "File formatt is incorrect", 1},
      {"infinite wavelength", header + "3, inf, 0\r\n4.26, 20\r\n", TypeMismatch, "File formatt is incorrect", 0},
      {"NaN count", header + "nan, 1.5406, 0\r\n4.26, 20\r\n", TypeMismatch, "File formatt is incorrect", 0},
      {"huge count", header + "1e9, 1.5406, 0\r\n4.26, 20, 3.423, 7\r\n", PastEnd, "Input past end of file", 2},
      {"half a pair at the end", header + "9, 1.5406, 0\r\n4.26, 20, 3.423\r\n", PastEnd, "Input past end of file", 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    session.state.lastFileError = 0;
    int bells = speaker.bells;
    Read(c.text);
    EXPECT_EQ(session.state.lastFileError, c.code);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(speaker.bells, bells + 1);
    EXPECT_EQ(slot().count, c.count);
    EXPECT_EQ(slot().scale, 1);
  }
}

TEST_F(SampleFileTest, CountsThatAreNoCountReadNoPairs) {
  for (const char* count : {"-3", "0", "0.5"}) {
    SCOPED_TRACE(count);
    Read(std::string("A\r\nB\r\nC\r\n") + count + ", 1.5406, 0\r\n4.26, 20\r\n");
    EXPECT_EQ(slot().count, 0);
    EXPECT_EQ(session.state.lastFileError, 0);
  }
  Read("A\r\nB\r\nC\r\n2.7, 1.5406, 0\r\n4.26, 20, 3.423, 7, 3.344, 100\r\n");
  EXPECT_EQ(slot().count, 2);  // a count of 2.7 reads two pairs
}

TEST_F(SampleFileTest, FilesThatCannotBeOpened) {
  ReadSampleFile(session, 2, "MISSING.DI");
  EXPECT_EQ(session.state.lastFileError, NotFound);
  EXPECT_EQ(Message(), "File not found");
  EXPECT_EQ(slot().count, 0);
  EXPECT_EQ(slot().fileName, "MISSING.DI");

  std::filesystem::create_directory(PathOf("DIR.DI"));
  ReadSampleFile(session, 2, "DIR.DI");
  EXPECT_EQ(session.state.lastFileError, BadFileName);
  EXPECT_EQ(Message(), "Bad file name");
  EXPECT_EQ(speaker.bells, 2);
}

TEST_F(SampleFileTest, MoreLinesThanASlotHoldsKeepsTheFirst) {
  session.state.MaxLines = 3;
  Read("A\r\nB\r\nC\r\n5, 1.5406, 0\r\n5, 1, 4, 2, 0.1, 9, 3, 3, 2, 4, 1, 5\r\n");
  ASSERT_EQ(slot().count, 3);
  ExpectLine(3, 3, 3);
  EXPECT_EQ(session.state.lastFileError, TypeMismatch);
  EXPECT_EQ(Message(), "File formatt is incorrect");
  // Exactly as many as it holds is no error.
  session.state.lastFileError = 0;
  Read("A\r\nB\r\nC\r\n3, 1.5406, 0\r\n5, 1, 4, 2, 3, 3\r\n");
  EXPECT_EQ(slot().count, 3);
  EXPECT_EQ(session.state.lastFileError, 0);
}

TEST_F(SampleFileTest, WritesTheLayoutWithCrLf) {
  PatternSlot& p = slot();
  p.id = "E6-1-15";
  p.elements = "SI ZN";
  p.title = "Quartz, low";
  p.Lamda = 1.5406f;
  p.count = 4;
  p.lines = {{}, {0, 4.26f, 20, 0}, {0, 3.423f, 7, 0}, {0, .9898f, 100, 0}, {0, 2.5f, 3, 0}};
  EXPECT_EQ(WriteSampleFile(session, 2, "OUT.DI1"), 0);
  EXPECT_EQ(Get("OUT.DI1"),
            "E6-1-15\r\n"
            "SI ZN\r\n"
            "\"Quartz, low\"\r\n"
            " 4 , 1.5406 , 0 \r\n"
            " 4.26 , 20 , 3.423 , 7 , .9898 , 100 \r\n"
            " 2.5 , 3 \r\n");
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(SampleFileTest, WrittenAndReadBackGivesTheSameFloats) {
  PatternSlot& p = slot();
  p.id = "ID,\"Q\"";
  p.elements = "SI O";
  p.title = "\"QUARTZ\" / SI O2";
  p.fileName = "OLD.DI";
  p.Lamda = std::nextafter(1.5406f, 2.0f);
  p.rir = 3.6f;
  const float ds[] = {999.99994f, 3.3420002f, 1.0000001f, 0.77040005f, 100, 0.7704f, 2.0000002f};
  const float intensities[] = {1e30f, 3.4e38f, 1e-7f, 123456789.0f, 0, 0.1f, 1.00000012f};
  p.count = 7;
  p.lines.assign(8, PatternLine{});
  for (int i = 0; i < 7; ++i) p.lines[i + 1] = {0, ds[i], intensities[i], 7};
  const PatternSlot written = p;
  ASSERT_EQ(WriteSampleFile(session, 2, "RT.DI1"), 0);

  parameters().sampleIntensityBackground = 0;
  ReadSampleFile(session, 2, "RT.DI1");
  EXPECT_EQ(session.state.lastFileError, 0) << Get("RT.DI1");
  EXPECT_EQ(p.id, "ID,'Q'");  // quotes cannot stand inside quotes
  EXPECT_EQ(p.elements, written.elements);
  EXPECT_EQ(p.title, "'QUARTZ' / SI O2");  // a leading quote would start a quoted field
  EXPECT_EQ(p.fileName, "RT.DI1");
  EXPECT_EQ(p.Lamda, written.Lamda);
  EXPECT_EQ(p.rir, written.rir);
  ASSERT_EQ(p.count, 7);
  for (int i = 1; i <= 7; ++i) {
    EXPECT_EQ(p.lines[i].d, written.lines[i].d) << i;
    EXPECT_EQ(p.lines[i].intensity, written.lines[i].intensity) << i;
  }
}

TEST_F(SampleFileTest, NumberTextsReadBackExactly) {
  EXPECT_EQ(SampleNumberText(1.5406f), " 1.5406");
  EXPECT_EQ(SampleNumberText(100), " 100");
  EXPECT_EQ(SampleNumberText(-0.5f), "-.5");
  EXPECT_EQ(SampleNumberText(3.3420002f), " 3.3420002");
  EXPECT_EQ(SampleNumberText(16777217.0f), " 16777216");
  EXPECT_EQ(SampleNumberText(123456789.0f), " 123456790");  // the float 123456792
  EXPECT_EQ(SampleNumberText(1.0000001e20f), " 1.0000001E+20");
  EXPECT_EQ(SampleNumberText(1.0000001e-4f), " .00010000001");
  EXPECT_EQ(SampleNumberText(1.0000001e-6f), " 1.0000001E-06");
  std::mt19937 random(42);
  for (int i = 0; i < 20000; ++i) {
    auto value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    if (!std::isfinite(value)) continue;
    std::string text = SampleNumberText(value);
    std::string_view trimmed = text[0] == ' ' ? std::string_view(text).substr(1) : std::string_view(text);
    float back = 0;
    ASSERT_EQ(ParseFloatField(trimmed.data(), trimmed.size(), back), 0) << text;
    ASSERT_EQ(std::bit_cast<std::uint32_t>(back), std::bit_cast<std::uint32_t>(value)) << text;
  }
}

TEST_F(SampleFileTest, AFailedWriteIsReportedAndLeavesNoFile) {
  slot().count = 0;
  EXPECT_EQ(WriteSampleFile(session, 2, "NOFOLDER/OUT.DI1"), PathNotFound);
  EXPECT_EQ(Message(), "Path not found");
  EXPECT_EQ(session.state.lastFileError, PathNotFound);
  EXPECT_FALSE(std::filesystem::exists(PathOf("NOFOLDER")));
}

}  // namespace
}  // namespace tolvar
