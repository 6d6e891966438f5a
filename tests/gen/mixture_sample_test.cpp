/*
 * Mixes known phases into a synthetic sample and checks the result both as a file and as a list of
 * lines. The fixture generates one database per test. The file tests draw phase ids from the same
 * count and seed, write a sample and read it back through the program's own reader into slot 2.
 * The MixLines tests skip the files and use small hand-made records, so that merging, scaling and
 * shifting can be worked out by hand. Because the mixer moves d and intensity at random within
 * fixed limits, most comparisons allow a tolerance, and exact ones are kept for values that the
 * jitter must not touch.
 */
#include "gen/mixture_sample.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "files/sample_file.h"
#include "frame/screen_fixture.h"
#include "gen/database_writer.h"
#include "platform/file_error_codes.h"

namespace tolvar::gen {
namespace {

// Indexes run from 0 to Phases - 1, so Id(399) in the first test is the last phase of the
// database.
constexpr long Phases = 400;
constexpr std::uint64_t Seed = 21;

class MixtureSampleTest : public tolvar::testing::ScreenTest {
 protected:
  void SetUp() override {
    // A fatal failure here makes GoogleTest skip the test body, so no test runs against a missing
    // database.
    ASSERT_EQ(WriteGeneratedDatabase(files, "STD.DB", {Phases, Seed, false}), 0);
    session.state.fileRule = FileRule::Quiet;
  }

  // Count and seed must be the ones given to WriteGeneratedDatabase in SetUp, or the ids would
  // name phases that the database does not hold.
  std::string Id(long index) { return GeneratedPhaseId(index, Phases, Seed); }

  int Write(const std::vector<MixtureComponent>& components, std::string_view name, std::uint64_t seed = 1) {
    return WriteMixtureSample(files, session.state, "STD.DB", components, name, seed, error);
  }

  std::string Bytes(std::string_view name) {
    // Binary mode keeps each "\r\n" as it is on disk; the seed test searches for that pair.
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
  }

  // Slot 2 as the sample file reads back with nothing filtered away.
  PatternSlot& ReadBack(std::string_view name) {
    // These limits have to be set before the read, and they stay changed in the session
    // afterwards.
    session.state.parameters.dMinimum = 0;
    session.state.parameters.dMaximum = 1000;
    session.state.parameters.sampleIntensityBackground = 0;
    ReadSampleFile(session, 2, name);
    // EXPECT and not ASSERT, because the ASSERT macros return without a value and this function
    // returns a reference. After a failed read the caller therefore still goes on.
    EXPECT_EQ(session.state.lastFileError, 0);
    // The reference points into the session, so a second ReadBack in the same test changes what
    // the first one returned.
    return session.state.slots[2];
  }

  std::string error;
};

TEST_F(MixtureSampleTest, TheSampleHoldsTheStrongestLinesOfEveryPhase) {
  session.state.MaxLines = 1000;  // no line left out for room
  const std::vector<MixtureComponent> components = {{Id(17), 50}, {Id(230), 30}, {Id(399), 20}};
  ASSERT_EQ(Write(components, "mix3.di"), 0) << error;
  std::vector<StandardRecord> phases;
  std::string missing;
  const std::vector<std::string> ids = {Id(17), Id(230), Id(399)};
  // The records are used in the order of ids: phases[p] is paired with components[p] further down
  // to find its share.
  ASSERT_EQ(ReadStandardRecords(files, "STD.DB", ids, phases, missing), 0);

  PatternSlot& sample = ReadBack("mix3.di");
  EXPECT_EQ(sample.id, "MIX3");
  EXPECT_EQ(sample.title, "MIXTURE OF " + ids[0] + " + " + ids[1] + " + " + ids[2]);
  EXPECT_EQ(sample.Lamda, GeneratedLamda);
  EXPECT_EQ(sample.rir, 0);
  for (const StandardRecord& phase : phases) {
    // Both strings get a blank at each end before the search, so that C is not taken as present
    // merely because CA is.
    std::istringstream symbols(phase.elements);
    for (std::string symbol; symbols >> symbol;)
      EXPECT_NE((" " + sample.elements + " ").find(" " + symbol + " "), std::string::npos) << symbol;
  }
  const int n = sample.Count();
  ASSERT_GT(n, 0);
  float strongest = 0;
  // Lines in a slot are numbered from 1, unlike the vectors that MixLines returns.
  for (int j = 1; j <= n; ++j) {
    const PatternLine& line = sample.lines[static_cast<std::size_t>(j)];
    // Lines run from large d to small d, and neighbours must lie at least MergeDistance apart,
    // since closer ones should have been merged. The 1e-4 leaves room for rounding.
    if (j > 1) {
      EXPECT_LE(line.d, sample.lines[static_cast<std::size_t>(j - 1)].d - MergeDistance + 1e-4);
    }
    EXPECT_GE(line.intensity, 1);
    strongest = std::max(strongest, line.intensity);
  }
  EXPECT_EQ(strongest, 100);

  // Each code 7, 5 and 3 line has a sample line within the jitter (and the pull of a merge),
  // unless its share made it too weak to keep.
  double shareSum = 0;
  for (const MixtureComponent& c : components) shareSum += c.share;
  for (std::size_t p = 0; p < phases.size(); ++p) {
    int found = 0;
    for (const PatternLine& line : phases[p].lines) {
      if (line.code == 0) continue;
      // The weakest this line can come out: its own jitter fully down, and the strongest sample
      // line at its highest, as if the 100 lines of all phases had merged and jittered up. A line
      // of 5 in the phase with share 20 of 100 gives 5 * 20 / (100 * 100) * 100 = 1 even before
      // the jitter, so it is not demanded.
      double lowest = line.intensity * components[p].share * (1 - IntensityJitter) /
                      (100 * shareSum * (1 + IntensityJitter)) * 100;
      if (lowest < 1.5) continue;
      ++found;
      double nearest = 1e9;
      for (int j = 1; j <= n; ++j)
        nearest = std::min(nearest, static_cast<double>(std::fabs(sample.lines[static_cast<std::size_t>(j)].d - line.d)));
      EXPECT_LE(nearest, MaxDJitter + MergeDistance) << phases[p].id << " d " << line.d;
    }
    EXPECT_GE(found, 1) << phases[p].id;  // the line at 100 at least
  }
}

TEST_F(MixtureSampleTest, TheSameSeedGivesTheSameSample) {
  const std::vector<MixtureComponent> components = {{Id(3), 1}, {Id(4), 2}};
  ASSERT_EQ(Write(components, "A.DI", 5), 0);
  ASSERT_EQ(Write(components, "B.DI", 5), 0);
  ASSERT_EQ(Write(components, "C.DI", 6), 0);
  std::string a = Bytes("A.DI");
  std::string b = Bytes("B.DI");
  // Cutting at the first line break drops the line with the id, which is derived from the file
  // name and so differs between A and B. Everything after it must agree byte for byte.
  EXPECT_EQ(a.substr(a.find("\r\n")), b.substr(b.find("\r\n")));  // all but the SampleID
  EXPECT_NE(a.substr(a.find("\r\n")), Bytes("C.DI").substr(a.find("\r\n")));
}

TEST_F(MixtureSampleTest, ASinglePhaseMovesByTheJitterOnly) {
  const StandardRecord phase = {"X", "CA C O", "T", GeneratedLamda, 0,
                                {{0, 3.035f, 100, 7}, {0, 3.02f, 40, 5}, {0, 2.5f, 20, 3}, {0, 1.9f, 0.8f, 0}}};
  // With one phase the share cancels out when the strongest line is scaled to 100, so the expected
  // intensities below do not contain it.
  const float share = 3;
  // Many seeds are tried because a single one might happen to draw only small moves.
  for (std::uint64_t seed = 1; seed <= 50; ++seed) {
    std::vector<PatternLine> lines = MixLines({&phase, 1}, {&share, 1}, seed, 140);
    // The weak line falls below 1 once the strongest is 100; the others keep their order.
    ASSERT_EQ(lines.size(), 3u);
    for (std::size_t j = 0; j < 3; ++j) {
      EXPECT_LE(std::fabs(lines[j].d - phase.lines[j].d), MaxDJitter + 1e-6);
      double expected = phase.lines[j].intensity * 100 / phase.lines[0].intensity;
      // The line at 40 may lie between 35.1 and 44.9: 40 * 0.11 + 0.5 = 4.9 either way.
      EXPECT_LE(std::fabs(lines[j].intensity - expected), expected * 0.11 + 0.5);
    }
    EXPECT_EQ(lines[0].intensity, 100);
  }
}

TEST_F(MixtureSampleTest, CloseLinesMergeAndTheStrongestAreKept) {
  const StandardRecord a = {"A", "SI O", "T", GeneratedLamda, 0, {{0, 4.0f, 100, 7}, {0, 2.0f, 50, 5}, {0, 1.5f, 30, 3}}};
  const StandardRecord b = {"B", "CA O", "T", GeneratedLamda, 0, {{0, 4.0005f, 100, 7}, {0, 3.0f, 60, 5}, {0, 1.2f, 10, 3}}};
  const StandardRecord phases[] = {a, b};
  const float shares[] = {1, 1};
  std::vector<PatternLine> lines = MixLines(phases, shares, 9, 140);
  ASSERT_EQ(lines.size(), 5u);  // the lines near 4.000 are one, up to ~200 before normalising
  EXPECT_NEAR(lines[0].d, 4.0, MaxDJitter);
  EXPECT_EQ(lines[0].intensity, 100);
  EXPECT_NEAR(lines[1].intensity, 30, 3.5);  // 60 of the sum of two 100s

  // The last number caps the lines kept. Before jitter the merged line stands at 100, 3.0 at 30,
  // 2.0 at 25, 1.5 at 15 and 1.2 at 5, so a cap of 2 leaves the first two.
  std::vector<PatternLine> kept = MixLines(phases, shares, 9, 2);
  ASSERT_EQ(kept.size(), 2u);
  EXPECT_NEAR(kept[0].d, 4.0, MaxDJitter);
  EXPECT_NEAR(kept[1].d, 3.0, MaxDJitter);
}

TEST_F(MixtureSampleTest, MeasurementOptions) {
  const StandardRecord a = {"A", "SI O", "T", GeneratedLamda, 0, {{0, 4.0f, 100, 7}, {0, 2.0f, 10, 5}, {0, 1.5f, 4, 3}}};
  const StandardRecord b = {"B", "CA O", "T", GeneratedLamda, 0, {{0, 3.0f, 100, 7}}};
  const StandardRecord phases[] = {a, b};
  const float shares[] = {1, 1};
  MixtureOptions options;
  options.minIntensity = 5;  // the line at 4 % goes
  options.extraLines = {{0, 3.5f, 7, 0}};
  std::vector<PatternLine> lines = MixLines(phases, shares, 9, 140, options);
  // The phases give 4.0, 3.0 and 2.0 and the extra line adds 3.5. Sorted by falling d, 3.5 comes
  // second and 2.0 last.
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1].d, 3.5f);  // the extra line, as given, in its place
  EXPECT_EQ(lines[1].intensity, 7);
  EXPECT_NEAR(lines[3].d, 2.0, MaxDJitter);

  // A zero shift of +0.1 degree moves every line to a higher angle, a smaller d, by the same 2-theta.
  std::vector<PatternLine> plain = MixLines(phases, shares, 9, 140);
  options = {};
  options.zeroShiftDegrees = 0.1;
  std::vector<PatternLine> shifted = MixLines(phases, shares, 9, 140, options);
  ASSERT_EQ(shifted.size(), plain.size());
  for (std::size_t j = 0; j < plain.size(); ++j) {
    // Bragg's law solved for 2-theta in degrees. With a wavelength of 1.54, a d of 4.0 lies near
    // 22.2 degrees.
    double before = 2 * std::asin(GeneratedLamda / (2.0 * plain[j].d)) * 180 / std::numbers::pi;
    double after = 2 * std::asin(GeneratedLamda / (2.0 * shifted[j].d)) * 180 / std::numbers::pi;
    EXPECT_NEAR(after - before, 0.1, 0.002) << plain[j].d;  // d is rounded to 4 decimals
  }
}

TEST_F(MixtureSampleTest, SharesWeighedByRirAndATitle) {
  // Two phases of one line each, RIR 2 and 0 (counted as 1), equal weights: the first line is
  // twice as strong.
  const std::string db = "D 1\r\nSI O\r\nONE\r\n 1 , 1.5406 , 2 , 4\r\n 4 , 100 , 7\r\n"
                         "D 2\r\nCA O\r\nTWO\r\n 1 , 1.5406 , 0 , 3\r\n 3 , 100 , 7\r\n";
  // The stream is a temporary that closes at the end of this statement, so the whole file is on
  // disk before it is read.
  std::ofstream(PathOf("RIR.DB"), std::ios::binary) << db;
  MixtureOptions options;
  options.weighByRir = true;
  options.title = "TWO PHASES";
  const std::vector<MixtureComponent> components = {{"D 1", 50}, {"D 2", 50}};
  ASSERT_EQ(WriteMixtureSample(files, session.state, "RIR.DB", components, "W.DI", 3, error, options), 0) << error;
  PatternSlot& sample = ReadBack("W.DI");
  EXPECT_EQ(sample.title, "TWO PHASES");
  ASSERT_EQ(sample.Count(), 2);
  EXPECT_EQ(sample.lines[1].intensity, 100);
  EXPECT_NEAR(sample.lines[2].intensity, 50, 5.5);
}

TEST_F(MixtureSampleTest, ShortPhaseIdsAndTheElementUnion) {
  // A card number typed short finds its record as in the phase dialog; elements keep their
  // first appearance.
  std::string id = Id(0);  // "01-0000", perhaps with a mark
  // Both components name the same record, so the union of elements must equal that record's own
  // list, and the title must show the full id twice and not the typed "1-0".
  ASSERT_EQ(Write({{"1-0", 1}, {id, 1}}, "U.DI"), 0) << error;
  std::vector<StandardRecord> phases;
  std::string missing;
  const std::vector<std::string> ids = {id};
  ASSERT_EQ(ReadStandardRecords(files, "STD.DB", ids, phases, missing), 0);
  EXPECT_EQ(ReadBack("U.DI").elements, phases[0].elements);
  EXPECT_EQ(session.state.slots[2].title, "MIXTURE OF " + id + " + " + id);
}

TEST_F(MixtureSampleTest, BadRequestsWriteNoFile) {
  struct Case {
    std::vector<MixtureComponent> components;
    int code;
    const char* words;
  };
  // NaN has its own case because it compares false with every number: a check written as share <=
  // 0 would let it pass.
  const Case cases[] = {
      {{{Id(1), 1}, {"77-7777X", 1}}, file_error::NotFound, "77-7777X is not in STD.DB"},
      {{{Id(1), 0}}, file_error::TypeMismatch, "is not above 0"},
      {{{Id(1), NAN}}, file_error::TypeMismatch, "is not above 0"},
      {{}, file_error::TypeMismatch, "no phases given"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Write(c.components, "BAD.DI"), c.code);
    EXPECT_NE(error.find(c.words), std::string::npos) << error;
    EXPECT_FALSE(files.Exists("BAD.DI"));
  }
  const std::vector<MixtureComponent> one = {{Id(1), 1}};
  // A missing database returns the same code as a missing phase, so only the words of the message
  // tell them apart.
  EXPECT_EQ(WriteMixtureSample(files, session.state, "NONE.DB", one, "BAD.DI", 1, error), file_error::NotFound);
  EXPECT_NE(error.find("not found"), std::string::npos) << error;
}

}  // namespace
}  // namespace tolvar::gen
