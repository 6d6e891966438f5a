/*
 * Generates pattern databases from a seed and checks them at three levels: raw bytes, records read
 * back, and the PhaseIDs alone. The byte tests compare whole files, either two runs of the fast
 * writer or the fast writer against WritePhaseRecord fed by the same generator. The reading test
 * checks each record by itself and adds it to a tally, from which the proportions over the whole
 * database are judged at the end. Files are written to a temporary folder belonging to each test.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>

#include "data/phase_id.h"
#include "data/phase_record.h"
#include "gen/database_writer.h"
#include "gen/pattern_generator.h"
#include "platform/file_error_codes.h"
#include "platform/temp_folder.h"

namespace tolvar::gen {
namespace {

using tolvar::testing::TempFolder;

class DatabaseGeneratorTest : public ::testing::Test {
 protected:
  std::string Generate(std::string_view name, long phases, std::uint64_t seed, bool endMarker = false) {
    // EXPECT and not ASSERT, because ASSERT returns without a value and this function returns a
    // string.
    EXPECT_EQ(WriteGeneratedDatabase(files, name, {phases, seed, endMarker}), 0);
    return Bytes(name);
  }
  std::string Bytes(std::string_view name) {
    // Binary mode keeps the CR LF pairs that the tests look for. A file that cannot be opened
    // gives an empty string.
    std::ifstream in(folder.path / name, std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Declared before files, which is built from its path.
  TempFolder folder;
  Files files{folder.path.string()};
};

TEST_F(DatabaseGeneratorTest, TheSameSeedGivesTheSameBytes) {
  std::string first = Generate("A.DB", 300, 7);
  EXPECT_EQ(Generate("B.DB", 300, 7), first);
  EXPECT_NE(Generate("C.DB", 300, 8), first);
  // A phase does not depend on how many follow it (only its PhaseID does).
  PhaseGenerator small(7, 300);
  PhaseGenerator large(7, 5000);
  const StandardRecord& a = small.Make(123);
  std::vector<PatternLine> aLines = a.lines;
  std::string aTitle = a.title;
  const StandardRecord& b = large.Make(123);
  EXPECT_EQ(b.title, aTitle);
  ASSERT_EQ(b.lines.size(), aLines.size());
  for (std::size_t j = 0; j < aLines.size(); ++j) EXPECT_EQ(b.lines[j].d, aLines[j].d);
}

// The fast writer looks numbers up instead of formatting them; the bytes must still be those of
// WritePhaseRecord, quoted titles included.
TEST_F(DatabaseGeneratorTest, RecordsAreThoseOfWritePhaseRecord) {
  constexpr long Phases = 2500;
  std::string fast = Generate("FAST.DB", Phases, 3);
  OutputFile out;
  ASSERT_EQ(out.Open(files, "SLOW.DB", OutputFile::Mode::Create), 0);
  // Seed and phase count must both equal those of the fast file: the count does not change a
  // phase's contents but does change its PhaseID.
  PhaseGenerator generator(3, Phases);
  for (long i = 0; i < Phases; ++i) {
    const StandardRecord& r = generator.Make(i);
    ASSERT_EQ(WritePhaseRecord(out, r.id, r.elements, r.title, static_cast<float>(r.lines.size()), r.Lamda, r.rir,
                               r.lines.front().d, r.lines),
              0);
  }
  // Closed before the comparison so that all buffered output is in the file when it is read.
  ASSERT_EQ(out.Close(), 0);
  // Compared inside EXPECT_TRUE so that a difference does not print two whole databases.
  EXPECT_TRUE(fast == Bytes("SLOW.DB"));
  EXPECT_NE(fast.find("\r\n\""), std::string::npos);  // titles with a comma, quoted
}

struct Tally {
  long phases = 0;
  long lines = 0;
  long linesFrom1To5 = 0;
  long withRir = 0;
  long rirOne = 0;
  std::map<std::string, long> elements;
};

// Checks one record read back; adds it to the tally.
void CheckRecord(const PhaseHeader& h, const PatternSlot& slot, Tally& t) {
  SCOPED_TRACE(h.id);
  // The id must already be in normal form, so normalising changes nothing: seven characters as in
  // 01-0000, or eight with a suffix letter as in 01-0000A.
  NormalisedPhaseId id = NormalisePhaseId(h.id);
  EXPECT_TRUE(id.numeric && id.text == h.id && (h.id.size() == 7 || h.id.size() == 8));
  EXPECT_NE(h.title.find(" / "), std::string::npos);
  std::istringstream symbols(h.elements);
  int count = 0;
  for (std::string symbol; symbols >> symbol; ++count) {
    EXPECT_TRUE(std::all_of(symbol.begin(), symbol.end(), [](char c) { return c >= 'A' && c <= 'Z'; })) << symbol;
    ++t.elements[symbol];
  }
  EXPECT_TRUE(count >= 1 && count <= 5) << h.elements;
  EXPECT_EQ(h.Lamda, GeneratedLamda);
  EXPECT_TRUE(h.rir == 0 || (h.rir >= 0.5f && h.rir <= 5)) << h.rir;
  // A comparison adds 1 or 0, so these lines count phases.
  t.withRir += h.rir != 0;
  t.rirOne += h.rir == 1;

  const int n = slot.Count();
  EXPECT_TRUE(n >= MinGeneratedLines && n <= MaxGeneratedLines) << n;
  EXPECT_EQ(h.n, static_cast<float>(n));
  // Lines are indexed from 1, so the header's first d is that of entry 1.
  EXPECT_EQ(h.firstD, slot.lines[1].d);
  std::map<float, std::vector<float>> byCode;  // code -> intensities
  for (int j = 1; j <= n; ++j) {
    const PatternLine& line = slot.lines[static_cast<std::size_t>(j)];
    EXPECT_TRUE(line.d >= 0.8f && line.d <= 15) << line.d;
    if (j > 1) {
      // Strictly falling, so two lines of a phase never share a d value.
      EXPECT_LT(line.d, slot.lines[static_cast<std::size_t>(j - 1)].d);
    }
    EXPECT_TRUE(line.intensity >= 1 && line.intensity <= 100 && line.intensity == std::floor(line.intensity));
    byCode[line.code].push_back(line.intensity);
    t.linesFrom1To5 += line.d >= 1 && line.d <= 5;
  }
  t.lines += n;
  ++t.phases;
  // One line at 100, coded 7; then 5 and 3 on the next strongest; every other line 0.
  ASSERT_EQ(byCode.size(), 4u);
  EXPECT_EQ(byCode[7], std::vector<float>{100});
  // Indexing a code that is not there would add an empty list, and reading its first element would
  // be out of bounds; the sizes are therefore asserted before the values are compared.
  ASSERT_EQ(byCode[5].size(), 1u);
  ASSERT_EQ(byCode[3].size(), 1u);
  EXPECT_LT(byCode[5][0], 100);
  // Ties are allowed below the top line: 100, 80, 80 and 60 may be coded 7, 5, 3 and 0.
  EXPECT_GE(byCode[5][0], byCode[3][0]);
  for (float intensity : byCode[0]) EXPECT_LE(intensity, byCode[3][0]);
}

TEST_F(DatabaseGeneratorTest, TheDatabaseReadsBackRecordByRecord) {
  constexpr long Phases = 3000;
  Generate("G.DB", Phases, 11, true);
  InputFile file;
  ASSERT_EQ(file.Open(files, "G.DB"), 0);
  PhaseRecordReader reader(file);
  PhaseHeader header;
  PatternSlot slot;
  Tally tally;
  std::set<std::string> ids;
  // Header and lines must be read in turn, as both advance the same file. Any non-zero result ends
  // the loop, so stopping too early shows up as a phase count below 3000.
  while (reader.ReadHeader(header) == 0) {
    ASSERT_EQ(reader.ReadLines(slot, header.Lamda, LineFilter{}, MaxGeneratedLines), 0);
    CheckRecord(header, slot, tally);
    // insert reports false in second when the id is already in the set.
    EXPECT_TRUE(ids.insert(header.id).second) << header.id;
  }
  EXPECT_EQ(tally.phases, Phases);
  EXPECT_TRUE(Bytes("G.DB").ends_with("\r\n0000\r\n"));
  // The shape of the whole: RIR for about one phase in ten, some of them 1; most lines from 1 to
  // 5 angstrom; oxygen the commonest element.
  EXPECT_NEAR(static_cast<double>(tally.withRir) / Phases, 0.10, 0.03);
  EXPECT_GT(tally.rirOne, 0);
  EXPECT_GT(static_cast<double>(tally.linesFrom1To5) / tally.lines, 0.7);
  auto commonest = std::max_element(tally.elements.begin(), tally.elements.end(),
                                    [](const auto& a, const auto& b) { return a.second < b.second; });
  EXPECT_EQ(commonest->first, "O");
}

TEST_F(DatabaseGeneratorTest, PhaseIdsAreUniqueBeyondTheCardNumbers) {
  // Increasing card numbers spread over sets 01 to 99.
  EXPECT_EQ(GeneratedPhaseId(0, 10, 1).substr(0, 7), "01-0000");
  // Nine tenths of the way through 99 sets of 10000 cards is card 891000, or 89 x 10000 + 1000;
  // with sets counted from 01 that is set 90, card 1000.
  EXPECT_EQ(GeneratedPhaseId(9, 10, 1).substr(0, 7), "90-1000");
  // The 20000 phases past the plain card numbers fill two more sets with the suffix A; the last is
  // 19999 = 1 x 10000 + 9999, so 02-9999A.
  const long total = CardNumbers + 20000;
  std::unordered_set<std::string> ids;
  ids.reserve(static_cast<std::size_t>(total));
  for (long i = 0; i < total; ++i) ids.insert(GeneratedPhaseId(i, total, 5));
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(total));
  EXPECT_EQ(GeneratedPhaseId(CardNumbers, total, 5), "01-0000A");
  EXPECT_EQ(GeneratedPhaseId(total - 1, total, 5), "02-9999A");
}

TEST_F(DatabaseGeneratorTest, EmptyAndOutOfRangeCounts) {
  // Zero phases is a valid request: it succeeds and gives an empty file, while a negative count is
  // refused.
  EXPECT_EQ(Generate("E.DB", 0, 1), "");
  EXPECT_EQ(WriteGeneratedDatabase(files, "X.DB", {-1, 1, false}), file_error::Overflow);
  EXPECT_EQ(WriteGeneratedDatabase(files, "X.DB", {MaxGeneratedPhases + 1, 1, false}), file_error::Overflow);
  // Refused counts must be caught before the file is created, so no empty file is left behind.
  EXPECT_FALSE(files.Exists("X.DB"));
}

}  // namespace
}  // namespace tolvar::gen
