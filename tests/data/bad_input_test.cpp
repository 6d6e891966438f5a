// The catalogue of bad input fed to every reader of the program: empty files, files cut at every
// byte, binary garbage, a 10 MB line, 10,000 lines, counts that lie, numbers out of range, NaN and
// infinities, CR-only line ends, UTF-8 and Latin-1 text. Each reader must answer with its
// documented message or choice, and never crash, hang or grow without bound.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/candidate.h"
#include "data/field_reader.h"
#include "data/parameter_reset.h"
#include "data/parameter_table.h"
#include "data/phase_record.h"
#include "data/typed_answer.h"
#include "data/zdata_record.h"
#include "files/load_candidate.h"
#include "files/parameter_file.h"
#include "files/read_phase_dialog.h"
#include "files/sample_file.h"
#include "frame/field_editor.h"
#include "frame/file_errors.h"
#include "frame/screen_fixture.h"
#include "platform/file_error_codes.h"
#include "standards/import_jcpds_command.h"
#include "standards/jcpds_file.h"
#include "standards/jcpds_fixtures.h"
#include "standards/reference_lines.h"

namespace tolvar {
namespace {

using namespace file_error;

// ---- The catalogue ----

constexpr std::size_t TenMegabytes = 10u << 20;

std::string Garbage(std::size_t size, unsigned seed) {
  std::mt19937 random(seed);
  std::string bytes(size, '\0');
  for (char& c : bytes) c = static_cast<char>(random());
  return bytes;
}

std::string EveryByte() {
  std::string bytes;
  for (int c = 0; c < 256; ++c) bytes += static_cast<char>(c);
  return bytes;
}

// `text` with its first `from` replaced by `to`.
std::string Replaced(std::string text, std::string_view from, std::string_view to) {
  std::size_t at = text.find(from);
  if (at == std::string::npos) throw std::logic_error("no " + std::string(from) + " in the valid file");
  return text.replace(at, from.size(), to);
}

std::string CrOnly(std::string_view text) {
  std::string out;
  for (char c : text)
    if (c != '\n') out += c;
  return out;
}

// Runs `read` on the file cut after every byte, from nothing to the whole.
template <typename Read>
void EveryTruncation(std::string_view valid, Read read) {
  for (std::size_t length = 0; length <= valid.size(); ++length) {
    SCOPED_TRACE("cut after " + std::to_string(length) + " bytes");
    read(std::string(valid.substr(0, length)), length);
  }
}

class BadInputTest : public testing::ScreenTest {
 protected:
  void Put(std::string_view name, std::string_view bytes) {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // The message the report rule left on row 23; empty when the row is blank.
  std::string Message() {
    std::string row = console.RowText(23);
    std::size_t end = row.find_last_not_of(' ');
    return end == std::string::npos || end < 13 ? "" : row.substr(13, end - 12);
  }
  void Clean() {
    console.Cls();
    session.state.lastFileError = 0;
  }
};

// ---- Sample file ----

const std::string kSample =
    "E6-1-15\r\nSI ZN\r\nExercise 6.1.15\r\n4, 1.5406, 0\r\n4.26, 20, 3.342, 100, 2.457, 8\r\n1.817, 14\r\n";

struct SampleCase {
  std::string what;
  std::string bytes;
  int code;   // lastFileError after the read
  int count;  // lines kept
};

std::vector<SampleCase> SampleCases() {
  std::string tenThousand = "MANY\r\nSI\r\nTen thousand lines\r\n10000, 1.5406, 0\r\n";
  for (int i = 0; i < 10000; ++i) tenThousand += std::to_string(9.0 - i * 0.0007) + ", 10\r\n";
  return {
      {"empty", "", PastEnd, 0},
      {"binary garbage", Garbage(4096, 1), TypeMismatch, 0},
      {"every byte value", EveryByte(), TypeMismatch, 0},
      {"a 10 MB title", Replaced(kSample, "Exercise 6.1.15", std::string(TenMegabytes, 'T')), 0, 4},
      {"a 10 MB number", Replaced(kSample, "4.26", std::string(TenMegabytes, '4')), TypeMismatch, 0},
      {"10 MB of blanks before a number", Replaced(kSample, "4.26", std::string(TenMegabytes, ' ') + "4.26"), 0, 4},
      // More lines than a slot holds: the first MaxLines, then "File formatt is incorrect".
      {"10,000 lines", tenThousand, TypeMismatch, 140},
      {"a count above the pairs", Replaced(kSample, "4, 1.5406", "10, 1.5406"), PastEnd, 4},
      {"a count below the pairs", Replaced(kSample, "4, 1.5406", "2, 1.5406"), 0, 2},
      {"a negative count", Replaced(kSample, "4, 1.5406", "-4, 1.5406"), 0, 0},
      {"a count of 1E30", Replaced(kSample, "4, 1.5406", "1E30, 1.5406"), PastEnd, 4},
      {"a count beyond the float range", Replaced(kSample, "4, 1.5406", "1E39, 1.5406"), Overflow, 0},
      {"a d beyond the float range", Replaced(kSample, "4.26", "1E39"), Overflow, 0},
      {"a d below the float range", Replaced(kSample, "4.26", "1E-50"), 0, 3},
      {"a d of 0", Replaced(kSample, "4.26", "0"), 0, 3},
      {"a negative d", Replaced(kSample, "4.26", "-4.26"), 0, 3},
      {"a d too short for the wavelength", Replaced(kSample, "4.26", ".5"), 0, 3},
      {"an intensity beyond the float range", Replaced(kSample, "20", "1E39"), Overflow, 0},
      {"a negative wavelength", Replaced(kSample, "1.5406", "-1.5406"), 0, 0},
      {"a count of NaN", Replaced(kSample, "4, 1.5406", "nan, 1.5406"), TypeMismatch, 0},
      {"a d of NaN", Replaced(kSample, "4.26", "NaN"), TypeMismatch, 0},
      {"a d of infinity", Replaced(kSample, "4.26", "inf"), TypeMismatch, 0},
      {"an intensity of minus infinity", Replaced(kSample, "20", "-INF"), TypeMismatch, 0},
      {"a wavelength of NaN", Replaced(kSample, "1.5406", "nan"), TypeMismatch, 0},
      {"CR-only line ends", CrOnly(kSample), 0, 4},
      {"UTF-8 text", Replaced(kSample, "Exercise 6.1.15", "Quarz \xCE\xB1-SiO\xE2\x82\x82"), 0, 4},
      {"Latin-1 text", Replaced(kSample, "Exercise 6.1.15", "Probe f\xFCr \xC9tude"), 0, 4},
  };
}

TEST_F(BadInputTest, SampleFile) {
  resetParameters(session.state);
  SessionState& st = session.state;
  const PatternSlot& slot = st.slots[2];
  auto read = [&](const std::string& bytes) {
    Clean();
    Put("BAD.DI", bytes);
    ReadSampleFile(session, 2, "BAD.DI");
    // Nothing beyond what a slot holds, no field beyond the longest text kept, no line that is
    // not a diffraction line.
    EXPECT_LE(slot.Count(), st.MaxLines);
    EXPECT_LE(slot.lines.size(), static_cast<std::size_t>(2 * st.MaxLines + 1));
    for (const std::string* text : {&slot.id, &slot.elements, &slot.title})
      EXPECT_LE(text->size(), FieldReader::MaxTextLength);
    for (int i = 1; i <= slot.Count(); ++i) {
      const PatternLine& line = slot.lines[static_cast<std::size_t>(i)];
      EXPECT_TRUE(line.d > 0 && std::isfinite(line.theta) && std::isfinite(line.intensity)) << i;
    }
  };
  for (const SampleCase& c : SampleCases()) {
    SCOPED_TRACE(c.what);
    read(c.bytes);
    EXPECT_EQ(st.lastFileError, c.code);
    EXPECT_EQ(Message(), c.code ? std::string(FileErrorMessage(c.code)) : "");
    EXPECT_EQ(slot.Count(), c.count);
  }
  EXPECT_EQ(slot.title, "Probe f\xFCr \xC9tude");  // text is kept byte for byte
  // Cut anywhere, the file reads as far as it goes; only the last number may be cut short.
  const std::size_t lastNumber = kSample.rfind("14");
  EveryTruncation(kSample, [&](const std::string& bytes, std::size_t length) {
    read(bytes);
    EXPECT_EQ(st.lastFileError, length > lastNumber ? 0 : PastEnd);
    EXPECT_LE(slot.Count(), 4);
  });
}

// ---- Standards data base ----

const std::string kBase =
    "33-1161*\r\nSI O\r\nQUARTZ / SI O2\r\n 3  1.5406  3.6  4.257\r\n"
    " 4.257 , 22 , 5 , 3.342 , 100 , 7 , 2.457 , 8 , 3\r\n"
    "05-0586\r\nCA C O\r\nCALCITE / CA C O3\r\n 2  1.5406  2  3.035\r\n 3.035 , 100 , 7 , 2.095 , 18 , 5\r\n"
    "0000\r\n";

// Reads every record as a search does and tells each one as "PhaseID:code/lines kept" (no lines
// when the header failed; the code of the lines after a comma when they failed). The codes met
// are added to `codes`.
std::string ReadEveryRecord(Files& files, std::string_view name, PatternSlot& slot, int maxLines,
                            std::vector<int>* codes = nullptr) {
  InputFile file;
  if (int code = file.Open(files, name)) return "open:" + std::to_string(code);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  std::string told;
  for (std::size_t records = 0;; ++records) {
    int code = reader.ReadHeader(header);
    if (code == PhaseRecordReader::EndOfData) break;
    EXPECT_LE(header.id.size() + header.elements.size() + header.title.size(), 3 * FieldReader::MaxTextLength);
    told += (told.empty() ? "" : " ") + header.id.substr(0, 12) + ":" + std::to_string(code);
    if (codes) codes->push_back(code);
    if (code != 0) continue;
    code = reader.ReadLines(slot, header.Lamda, LineFilter{}, maxLines);
    if (codes) codes->push_back(code);
    told += (code ? "," + std::to_string(code) : "") + "/" + std::to_string(slot.Count());
    EXPECT_LE(slot.Count(), maxLines);
    EXPECT_LE(slot.lines.size(), static_cast<std::size_t>(maxLines + 1));
  }
  return told;
}

struct BaseCase {
  std::string what;
  std::string bytes;
  std::string records;  // as ReadEveryRecord tells them
  bool calciteFound;    // by the phase dialog
};

std::vector<BaseCase> BaseCases() {
  std::string tenThousand = "BIG\r\nSI\r\nBIG\r\n10000  1.5406  0  9\r\n";
  for (int i = 0; i < 10000; ++i) tenThousand += std::to_string(9.0 - i * 0.0007) + " , 10 , 0\r\n";
  const std::string whole = "33-1161*:0/3 05-0586:0/2";
  // After a failure the record is given up and the next one is looked for on the following line:
  // a damaged line 4 or a count that lies costs the record after it too. The dialog reports the
  // failure and the search ends as not found.
  const std::string lost = "33-1161*:13 4.257:0,13/0 CA C O:0,62/1";
  return {
      {"empty", "", "", false},
      {"every byte value", EveryByte(), std::string("\0\x01\x02\x03\x04\x05\x06\x07\x08:13", 12), false},
      {"a 10 MB title", Replaced(kBase, "QUARTZ / SI O2", std::string(TenMegabytes, 'Q')), whole, true},
      {"a 10 MB number", Replaced(kBase, " 4.257 , 22", " " + std::string(TenMegabytes, '4') + " , 22"),
       "33-1161*:0,13/0 05-0586:0/2", true},
      // A phase of more lines than a slot holds is read without a message: the first 140 lines.
      {"10,000 lines", tenThousand + kBase, "BIG:0/140 " + whole, true},
      {"a count above the triples", Replaced(kBase, " 3  1.5406", " 5  1.5406"), "33-1161*:0,13/3 CA C O:0,62/1", false},
      {"a count below the triples", Replaced(kBase, " 3  1.5406", " 1  1.5406"), "33-1161*:0/1 05-0586:0/2", true},
      {"a negative count", Replaced(kBase, " 3  1.5406", " -3  1.5406"), lost, false},
      {"a count of NaN", Replaced(kBase, " 3  1.5406", " nan  1.5406"), lost, false},
      {"a count beyond the float range", Replaced(kBase, " 3  1.5406", " 1E39  1.5406"), "33-1161*:6 4.257:0,13/0 CA C O:0,62/1", false},
      {"a d beyond the float range", Replaced(kBase, " 4.257 , 22", " 1E39 , 22"), "33-1161*:0,6/0 05-0586:0/2", true},
      {"a d of infinity", Replaced(kBase, " 4.257 , 22", " inf , 22"), "33-1161*:0,13/0 05-0586:0/2", true},
      // Lines that are no diffraction line are not kept.
      {"a d of 0", Replaced(kBase, " 4.257 , 22", " 0 , 22"), "33-1161*:0/2 05-0586:0/2", true},
      {"a negative d", Replaced(kBase, " 4.257 , 22", " -4.257 , 22"), "33-1161*:0/2 05-0586:0/2", true},
      // A denormal d would have an infinite angle.
      {"a d below the normal floats", Replaced(kBase, " 4.257 , 22", " 1E-45 , 22"), "33-1161*:0/2 05-0586:0/2", true},
      {"CR-only line ends", CrOnly(kBase), whole, true},
      {"UTF-8 text", Replaced(kBase, "QUARTZ / SI O2", "QUARZ / SI O\xE2\x82\x82"), whole, true},
      {"Latin-1 text", Replaced(kBase, "QUARTZ / SI O2", "QUARZ \xC9T\xC9"), whole, true},
  };
}

TEST_F(BadInputTest, StandardsDataBase) {
  resetParameters(session.state);
  SessionState& st = session.state;
  PatternSlot slot;
  // The phase dialog searches the file for the calcite; not found, it waits at its menu.
  auto dialogFinds = [&] {
    Clean();
    st.slots[1].fileName = "BAD.DB";
    st.lastPhaseId = "05-0586";
    int result = 0;
    const bool returned = Run([&] { result = ReadPhaseDialog(session, 1, 7, 0); });
    EXPECT_LE(st.slots[1].Count(), st.MaxLines);
    for (int i = 1; i <= st.slots[1].Count(); ++i) EXPECT_TRUE(st.slots[1].lines[static_cast<std::size_t>(i)].d > 0);
    return returned && result == 7;
  };
  for (const BaseCase& c : BaseCases()) {
    SCOPED_TRACE(c.what);
    Put("BAD.DB", c.bytes);
    EXPECT_EQ(ReadEveryRecord(files, "BAD.DB", slot, st.MaxLines), c.records);
    EXPECT_EQ(dialogFinds(), c.calciteFound);
  }
  // Garbage reads as records that fail, and the reading ends.
  Put("BAD.DB", Garbage(1 << 16, 2));
  EXPECT_NE(ReadEveryRecord(files, "BAD.DB", slot, st.MaxLines), "");
  // A file cut short ends in a record that runs into the end of the file, and nothing worse.
  EveryTruncation(kBase, [&](const std::string& bytes, std::size_t) {
    Put("BAD.DB", bytes);
    std::vector<int> codes;
    const std::string told = ReadEveryRecord(files, "BAD.DB", slot, st.MaxLines, &codes);
    for (int code : codes) EXPECT_TRUE(code == 0 || code == PastEnd) << told;
  });
}

// ---- Sample parameter file ----

std::string ParameterFile(std::string_view value) {
  std::string text;
  for (int i = 1; i <= 20; ++i) text += "Label " + std::to_string(i) + " :" + std::string(value) + "\r\n";
  return text;
}

struct ParameterCase {
  std::string what;
  std::string bytes;
  std::string message;  // on row 23
  std::string entry4;   // the d-Error Window text read
};

std::vector<ParameterCase> ParameterCases() {
  const std::string valid = ParameterFile(".025");
  return {
      {"empty", "", "Input past end of file         BAD.PAR", ".025"},
      // Fields end at commas and line ends; entry 4 is what follows the first colon of its field.
      {"every byte value", EveryByte(), "Input past end of file         BAD.PAR", EveryByte().substr(':' + 1)},
      {"a 10 MB line", Replaced(valid, ".025\r\nLabel 5", std::string(TenMegabytes, '7') + "\r\nLabel 5"), "",
       std::string(FieldReader::MaxTextLength - 9, '7')},
      {"10,000 lines", valid + std::string(10000 * 6, 'x').replace(0, 0, "\r\n"), "", ".025"},
      {"fewer than 20 lines", valid.substr(0, valid.find("Label 12")), "Input past end of file         BAD.PAR", ".025"},
      {"NaN", ParameterFile("nan"), "", "nan"},
      {"infinity", ParameterFile("-inf"), "", "-inf"},
      {"beyond the float range", ParameterFile("1E39"), "", "1E39"},
      {"CR-only line ends", CrOnly(valid), "", ".025"},
      {"UTF-8 text", ParameterFile("\xCE\xB1"), "", "\xCE\xB1"},
      {"Latin-1 text", ParameterFile("\xE9"), "", "\xE9"},
  };
}

TEST_F(BadInputTest, SampleParameterFile) {
  SessionState& st = session.state;
  auto read = [&](const std::string& bytes) {
    Clean();
    resetParameters(st);
    Put("BAD.PAR", bytes);
    readSampleParameters(session, "BAD.DI");
    parseTable(st);
    // Text that is no number reads as 0 and beyond the float range as its largest value: every
    // parameter is a number.
    const ParameterSet& p = st.parameters;
    for (float value : {p.dErrorWindow, p.weightD, p.minAgFom, p.dMinimum, p.dMaximum, p.maxUsedCandidates})
      EXPECT_FALSE(std::isnan(value) || std::isinf(value));
    for (int item = 1; item <= 20; ++item) EXPECT_LE(st.parameterTable[item].value.size(), FieldReader::MaxTextLength);
  };
  for (const ParameterCase& c : ParameterCases()) {
    SCOPED_TRACE(c.what);
    read(c.bytes);
    EXPECT_EQ(Message(), c.message);
    EXPECT_EQ(st.parameterTable[4].value, c.entry4);
  }
  EXPECT_EQ(st.lastFileError, 0);  // cleared after a failure, as the screen continues
  read(Garbage(4096, 3));
  EveryTruncation(ParameterFile(".025"), [&](const std::string& bytes, std::size_t) {
    read(bytes);
    EXPECT_TRUE(Message().empty() || Message() == "Input past end of file         BAD.PAR") << Message();
  });
}

// ---- "ZDATA.BIN" ----

// A record of `n` lines at byte 1, as the working file holds it, with the given header values.
std::string ZdataRecord(float n, float lamda, int lines) {
  std::string bytes;
  auto put = [&](float value) { bytes.append(reinterpret_cast<const char*>(&value), 4); };
  put(n);
  put(lamda);
  put(3.6f);
  put(4.257f);
  for (int j = 1; j <= lines; ++j) {
    put(5.0f - j * 0.01f);
    put(100.0f / static_cast<float>(j));
    put(0);
    put(0.2f);
  }
  return bytes;
}

struct ZdataCase {
  std::string what;
  std::string bytes;
  int count;  // lines of the candidate at byte 1
};

std::vector<ZdataCase> ZdataCases() {
  const float nan = std::numeric_limits<float>::quiet_NaN(), inf = std::numeric_limits<float>::infinity();
  return {
      {"empty", "", 0},
      {"every byte value", EveryByte(), 0},
      {"a record of 10,000 lines", ZdataRecord(10000, 1.5406f, 10000), 140},
      {"a count above the lines", ZdataRecord(5, 1.5406f, 2), 5},  // the missing lines read as 0
      {"a count below the lines", ZdataRecord(1, 1.5406f, 3), 1},
      {"a negative count", ZdataRecord(-3, 1.5406f, 3), 0},
      {"a count of NaN", ZdataRecord(nan, 1.5406f, 3), 0},
      {"a count of infinity", ZdataRecord(inf, 1.5406f, 3), 140},
      {"a count of 1E30", ZdataRecord(1e30f, 1.5406f, 3), 140},
      {"a fractional count", ZdataRecord(2.7f, 1.5406f, 3), 2},
      {"a wavelength of NaN", ZdataRecord(2, nan, 2), 2},
  };
}

TEST_F(BadInputTest, WorkingFileOfCandidates) {
  SessionState& st = session.state;
  st.candidates.assign(4, Candidate{});
  st.candidateCount = 3;
  const double positions[] = {1, 17, 1e12};
  for (int n = 1; n <= 3; ++n) st.candidates[static_cast<std::size_t>(n)].zdataPos = positions[n - 1];
  auto load = [&](const std::string& bytes) {
    Clean();
    st.zdata.Close();
    Put("ZDATA.BIN", bytes);
    EXPECT_EQ(st.zdata.Open(files, "ZDATA.BIN"), 0);
    for (int n = 1; n <= 3; ++n) {
      LoadCandidate(session, n, 3);
      EXPECT_LE(st.slots[3].Count(), st.MaxLines);
      EXPECT_LE(st.slots[3].lines.size(), static_cast<std::size_t>(st.MaxLines + 1));
    }
    EXPECT_EQ(st.lastFileError, 0);  // bytes past the end read as 0: never an error
  };
  for (const ZdataCase& c : ZdataCases()) {
    SCOPED_TRACE(c.what);
    load(c.bytes);
    LoadCandidate(session, 1, 3);
    EXPECT_EQ(st.slots[3].Count(), c.count);
  }
  load(Garbage(1 << 16, 4));
  const std::string valid = ZdataRecord(3, 1.5406f, 3);
  EveryTruncation(valid, [&](const std::string& bytes, std::size_t) { load(bytes); });
  st.zdata.Close();
}

// ---- JCPDS reference files ----

struct JcpdsCase {
  std::string what;
  std::string bytes;
  int result;        // of the import command: 0 added, 1 skipped (or added with rows left out)
  std::string said;  // on its error stream, after the file's name
};

std::vector<JcpdsCase> JcpdsCases() {
  const std::string valid = testing::JcpdsFixtureText("nacl.jcpds");
  std::string tenThousand = "VERSION: 4\nCOMMENT: HALITE NaCl\n";
  for (int i = 0; i < 10000; ++i) tenThousand += "DIHKL: " + std::to_string(5.0 - i * 0.0004) + " " + std::to_string(i % 97 + 1) + " 1 1 1\n";
  return {
      {"empty", "", 1, ": skipped: the file is empty\n"},
      {"binary garbage", Garbage(4096, 5), 1, ": skipped: not a text file (it holds NUL bytes)\n"},
      {"a 10 MB line", Replaced(valid, "K0:", std::string(TenMegabytes, 'K') + "\nK0:"), 0, ""},
      {"10,000 lines", tenThousand, 0, ": note: the 140 strongest of 10000 lines kept"},
      {"a d of NaN", Replaced(valid, "3.2580", "nan"), 0, ": note: 1 row left out (line 8: no d and intensity)"},
      {"a d of infinity", Replaced(valid, "3.2580", "inf"), 0, ": note: 1 row left out (line 8: no d and intensity)"},
      {"a d of 0", Replaced(valid, "3.2580", "0"), 0, ": note: 1 row left out (line 8: d is not above 0)"},
      {"a d beyond the float range", Replaced(valid, "3.2580", "1E39"), 0, ": note: 1 row left out (line 8: d is out of range)"},
      {"a d beyond any d range", Replaced(valid, "3.2580", "2000"), 0, ": note: 1 row left out (line 8: d is out of range)"},
      {"a d below the float range", Replaced(valid, "3.2580", "1E-50"), 0, ": note: 1 row left out (line 8: d is out of range)"},
      {"a d below the normal floats", Replaced(valid, "3.2580", "1E-45"), 0, ": note: 1 row left out (line 8: d is out of range)"},
      {"a negative intensity", Replaced(valid, "13.", "-13"), 0, ": note: 1 row left out (line 8: the intensity is below 0)"},
      // It would stand as the largest float and push every other line to 0.
      {"an intensity beyond the float range", Replaced(valid, "13.", "1E39"), 0,
       ": note: 1 row left out (line 8: the intensity is out of range)"},
      {"an intensity far beyond the float range", Replaced(valid, "13.", "1E99999"), 0,
       ": note: 1 row left out (line 8: the intensity is out of range)"},
      {"a cell edge of NaN", Replaced(valid, "5.64020", "nan"), 0, ""},
      {"CR-only line ends", CrOnly(valid), 0, ""},
      {"UTF-8 text", Replaced(valid, "NaCl (JCPDS", "NaCl \xE2\x80\x94 (JCPDS"), 0, ""},
      {"Latin-1 text", Replaced(valid, "NaCl (JCPDS", "NaCl \xE9 (JCPDS"), 0, ""},
  };
}

TEST_F(BadInputTest, JcpdsReferenceFiles) {
  const std::string input = PathOf("BAD.jcpds").string();
  for (const JcpdsCase& c : JcpdsCases()) {
    SCOPED_TRACE(c.what);
    Put("BAD.jcpds", c.bytes);
    std::filesystem::remove(PathOf("NEW.DB"));
    std::ostringstream out, err;
    EXPECT_EQ(RunImportJcpdsCommand({input, "-o", PathOf("NEW.DB").string()}, out, err), c.result);
    if (c.said.empty()) {
      EXPECT_EQ(err.str(), "");
    } else {
      EXPECT_NE(err.str().find(input + c.said), std::string::npos) << err.str();
    }
  }
  const std::string valid = testing::JcpdsFixtureText("nacl.jcpds");
  EveryTruncation(valid, [&](const std::string& bytes, std::size_t) {
    JcpdsFile file;
    const std::string why = ReadJcpdsText(bytes, file);
    EXPECT_EQ(why.empty(), !file.rows.empty());
    ReferenceLineNotes notes;
    EXPECT_LE(ReferenceLines(file.rows, notes).size(), static_cast<std::size_t>(MaxReferenceLines));
  });
}

// ---- Typed answers and field edits ----

struct AnswerCase {
  std::string what;
  std::string line;
  std::optional<std::vector<double>> numbers;  // two numbers asked; nothing: "?Redo from start"
  std::optional<std::string> text;
};

std::vector<AnswerCase> AnswerCases() {
  using Numbers = std::vector<double>;
  const double largest = 3.4028234663852886e38;
  return {
      {"empty", "", Numbers{0, 0}, ""},
      {"binary garbage", "x" + Garbage(200, 6) + ",", std::nullopt, std::nullopt},
      {"a 10 MB line of digits", std::string(TenMegabytes, '9'), Numbers{largest, 0}, std::string(TenMegabytes, '9')},
      {"too many items", "1,2,3", std::nullopt, std::nullopt},
      {"beyond the float range", "1E39, -1E39", Numbers{largest, -largest}, std::nullopt},
      {"below the float range", "1E-50", Numbers{1e-50, 0}, "1E-50"},
      {"NaN", "nan", std::nullopt, "nan"},
      {"infinity", "inf,-inf", std::nullopt, std::nullopt},
      {"UTF-8 text", "\xCE\xB1", std::nullopt, "\xCE\xB1"},
      {"Latin-1 text", "\xE9t\xE9", std::nullopt, "\xE9t\xE9"},
  };
}

TEST_F(BadInputTest, TypedAnswersAndFieldEdits) {
  for (const AnswerCase& c : AnswerCases()) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(ParseNumberAnswer(c.line, 2), c.numbers);
    EXPECT_EQ(ParseTextAnswer(c.line), c.text);
  }
  // A line typed at the keyboard: 10,000 keys, every byte value but Enter, and the extended
  // keys. The row holds 61 characters; Esc (27) clears them, and the 61 typable characters
  // from the blank on fill the row again; everything else rings.
  std::vector<Key> keys;
  for (int i = 0; i < 10000; ++i) keys.push_back(Key::Char('1' + i % 9));
  for (int c = 0; c < 256; ++c)
    if (c != '\r') keys.push_back(Key::Char(c));
  for (int c = 0; c < 256; ++c) keys.push_back(Key::Ext(c));
  keys.push_back(keys::Enter);
  for (const Key& key : keys) keyboard.Add(key);
  console.Locate(10, 20);
  const std::string line = ReadAnswerLine(console, keyboard, speaker);
  std::string expected;
  for (int c = ' '; c < ' ' + 61; ++c) expected += static_cast<char>(c);
  EXPECT_EQ(line, expected);
  EXPECT_EQ(keyboard.Remaining(), 0u);
  EXPECT_EQ(ParseNumberAnswer(line, 2), std::nullopt);

  // The field editor takes only its type's characters, up to its width, whatever is pressed
  // (Tab, byte 9, ends it), and never writes beyond its row.
  for (int type : {FieldAny, FieldSignedNumeric, FieldLetters, FieldUnsignedDecimal}) {
    SCOPED_TRACE(type);
    console.Cls();
    for (const Key& key : keys) keyboard.Add(key);
    int fieldType = type;
    FieldResult result;
    EXPECT_TRUE(Run([&] { result = FieldEditor(session, "", fieldType, 5, 60, 30, 15, 1); }));
    EXPECT_EQ(result.endKey, keys::Tab);
    EXPECT_LE(result.text.size(), 30u);
    for (char c : result.text) EXPECT_TRUE(FieldAccepts(type, static_cast<unsigned char>(c))) << int(c);
    EXPECT_EQ(console.RowText(6), std::string(80, ' '));
    while (keyboard.Remaining() > 0) keyboard.Wait();
  }
}

}  // namespace
}  // namespace tolvar
