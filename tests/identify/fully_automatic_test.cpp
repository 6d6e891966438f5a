#include "identify/fully_automatic.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <set>

#include "files/sample_file.h"
#include "identify/prepare_identification.h"
#include "platform/faulty_files.h"
#include "search_fixture.h"

namespace tolvar {
namespace {

using testing::Occurrences;
using testing::SearchTest;
using testing::TestLine;
using testing::TestPhase;

// Line positions on a grid 0.07 apart (more than twice the d-error window), so a standard line
// pairs only with a sample line at the same grid point.
constexpr int GridPoints = 70;
float GridD(int k) { return static_cast<float>((600 - 7 * k) / 100.0); }

const float kIntensities[] = {100, 80, 60, 45, 30, 20, 12};  // by rank: the first three get 7, 5, 3
const float kCodes[] = {7, 5, 3, 0, 0, 0, 0};

// A phase on seven grid points (in decreasing d); `rank[i]` is the intensity rank of point i.
TestPhase GridPhase(std::string id, std::string elements, std::vector<int> points, std::vector<int> rank) {
  TestPhase phase{id, elements, {}};
  for (std::size_t i = 0; i < points.size(); ++i)
    phase.lines.push_back(TestLine{GridD(points[i]), kIntensities[rank[i]], kCodes[rank[i]]});
  return phase;
}

// Random phases, none of which has its three strongest lines all among `taken`: with the
// three-highest-peaks rule of the default set (all three matched) none can be a candidate.
class PhaseMaker {
 public:
  explicit PhaseMaker(std::set<int> taken) : taken_(std::move(taken)) {}

  TestPhase Make(const std::string& id) {
    static const char* kElements[] = {"FE O", "AL O", "MG O", "ZN S", "NA CL", "CU O", "TI O"};
    for (;;) {
      std::set<int> points;
      while (points.size() < 7) points.insert(static_cast<int>(Next() % GridPoints));
      std::vector<int> rank = {0, 1, 2, 3, 4, 5, 6};
      for (int i = 6; i > 0; --i)
        std::swap(rank[static_cast<std::size_t>(i)], rank[Next() % static_cast<std::uint64_t>(i + 1)]);
      std::vector<int> ordered(points.begin(), points.end());
      int strongInSample = 0;
      for (std::size_t i = 0; i < 7; ++i) strongInSample += rank[i] < 3 && taken_.count(ordered[i]);
      if (strongInSample == 3) continue;
      return GridPhase(id, kElements[Next() % 7], ordered, rank);
    }
  }

 private:
  std::uint64_t Next() {
    state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
    return state_ >> 33;
  }
  std::set<int> taken_;
  std::uint64_t state_ = 12345;
};

const std::vector<int> kPointsA = {2, 9, 17, 25, 33, 41, 50};
const std::vector<int> kPointsB = {5, 13, 21, 29, 37, 46, 58};
const std::vector<int> kRankA = {3, 0, 5, 1, 2, 6, 4};
const std::vector<int> kRankB = {1, 4, 0, 6, 2, 3, 5};

class FullyAutomaticTest : public SearchTest {
 protected:
  void SetUp() override {
    SearchTest::SetUp();
    a = GridPhase("A-1", "CA C O", kPointsA, kRankA);
    b = GridPhase("B-2", "SI O", kPointsB, kRankB);
    std::set<int> taken(kPointsA.begin(), kPointsA.end());
    taken.insert(kPointsB.begin(), kPointsB.end());
    maker = std::make_unique<PhaseMaker>(taken);
    WriteMixture();
    st.startIdentification = [](Session& s) { PrepareIdentification(s, "MIX.DI", "TEST.DB", nullptr); };
    st.searchMarker.clear();
  }

  // A at full strength, B at half: B's scale factor K is 2.
  void WriteMixture() {
    PatternSlot& mix = st.slots[0];
    mix.id = "MIX";
    mix.elements = "CA SI O";
    mix.title = "A + B";
    mix.Lamda = testing::CuKAlpha;
    std::vector<TestLine> lines;
    for (const TestLine& l : a.lines) lines.push_back(l);
    for (const TestLine& l : b.lines) lines.push_back(TestLine{l.d, l.intensity / 2});
    std::sort(lines.begin(), lines.end(), [](const TestLine& x, const TestLine& y) { return x.d > y.d; });
    int j = 0;
    for (const TestLine& l : lines) mix.lines[static_cast<std::size_t>(++j)] = PatternLine{0, l.d, l.intensity, 0};
    mix.count = static_cast<float>(j);
    ASSERT_EQ(WriteSampleFile(session, 0, "MIX.DI"), 0);
  }

  std::vector<TestPhase> Others(int n, int first) {
    std::vector<TestPhase> phases;
    for (int i = 0; i < n; ++i) phases.push_back(maker->Make("X-" + std::to_string(first + i)));
    return phases;
  }

  std::vector<std::string> FoundIds() const {
    std::vector<std::string> ids;
    for (int k = 1; k <= st.foundPhases.n; ++k) {
      std::string id = st.foundPhases[k].phaseId;
      ids.push_back(id.erase(id.find_last_not_of(' ') + 1));
    }
    return ids;
  }

  TestPhase a, b;
  std::unique_ptr<PhaseMaker> maker;
};

using Ids = std::vector<std::string>;

TEST_F(FullyAutomaticTest, FindsTheTwoPhasesOfAMixture) {
  std::vector<TestPhase> phases = Others(6, 1);
  phases.push_back(b);
  for (TestPhase& p : Others(5, 7)) phases.push_back(p);
  phases.push_back(a);
  for (TestPhase& p : Others(3, 12)) phases.push_back(p);
  WritePhases("TEST.DB", phases);
  clock.Set(2026, 1, 2, 3600);

  RunFullyAutomatic(session);

  EXPECT_EQ(FoundIds(), (Ids{"A-1", "B-2"}));
  EXPECT_FLOAT_EQ(st.foundPhases[1].scaleK, 1);
  EXPECT_FLOAT_EQ(st.foundPhases[2].scaleK, 2);
  EXPECT_EQ(st.slots[2].Count(), 0);
  EXPECT_FLOAT_EQ(st.remainingIntensity, 0);
  EXPECT_TRUE(st.dbExhausted);
  EXPECT_EQ(st.phasesSearched, 16);
  EXPECT_EQ(st.candidateTotal, 2);
  EXPECT_EQ(st.problemTime, 0);
  EXPECT_EQ(console.RowText(1), std::string(80, ' '));
  EXPECT_EQ(console.At(1, 1).bg, 15);
  EXPECT_EQ(Text(2, 1, 37), "Number of processed phases      =  9 ");  // others fail the filters
  EXPECT_EQ(Text(3, 1, 36), "Number of candidate phases      =  2");
  EXPECT_EQ(Text(5, 1, 13), "Phases found:");
  EXPECT_EQ(Text(6, 1, 12), " 1     A-1  ");
  EXPECT_EQ(Text(7, 1, 12), " 2     B-2  ");
}

// Two phases share A's three strongest lines: with a table of three the first pass stops after
// them, accepts A, and the next pass reads A back from "TOLVAR.CON" and goes on with the record
// after the last one read.
TEST_F(FullyAutomaticTest, ASmallTableTakesTwoPassesThatReadEveryPhaseOnce) {
  SetCapacity(3);
  TestPhase partX{"PART-X", "CA O", {}};
  TestPhase partY{"PART-Y", "C O", {}};
  for (std::size_t i = 0; i < a.lines.size(); ++i) {
    if (a.lines[i].code == 0) continue;
    partX.lines.push_back(a.lines[i]);
    partY.lines.push_back(a.lines[i]);
  }
  std::vector<TestPhase> phases = Others(1, 1);
  phases.push_back(a);
  phases.push_back(partX);
  phases.push_back(partY);
  for (TestPhase& p : Others(1, 2)) phases.push_back(p);
  phases.push_back(b);
  for (TestPhase& p : Others(6, 3)) phases.push_back(p);
  WritePhases("TEST.DB", phases);

  RunFullyAutomatic(session);

  EXPECT_EQ(FoundIds(), (Ids{"A-1", "B-2"}));
  EXPECT_TRUE(st.dbExhausted);
  EXPECT_EQ(st.phasesSearched, 12);  // each data base phase once; A's second reading not counted
  EXPECT_EQ(st.candidateTotal, 4);   // A, PART-X, PART-Y, B
  std::string base = ReadWhole("MIX.DB1");
  EXPECT_EQ(Occurrences(base, "\"A-1     \""), 1);
  EXPECT_EQ(Occurrences(base, "\"B-2     \""), 1);
  EXPECT_EQ(Occurrences(base, "\"PART-X  \""), 1);
}

// A table that the found phases alone fill would read "TOLVAR.CON" over and over.
TEST_F(FullyAutomaticTest, ATableTooSmallForMoreThanTheFoundPhasesEndsTheRepetition) {
  SetCapacity(1);
  std::vector<TestPhase> phases = {a, b};
  for (TestPhase& p : Others(2, 1)) phases.push_back(p);
  WritePhases("TEST.DB", phases);
  RunFullyAutomatic(session);
  EXPECT_EQ(FoundIds(), (Ids{"A-1"}));
  EXPECT_FALSE(st.dbExhausted);
  EXPECT_EQ(Text(1, 1, 41), "The DataBase has NOT been read to the END");
}

TEST_F(FullyAutomaticTest, EscEndsTheRepetitionBeforeTheEndOfTheDataBase) {
  std::vector<TestPhase> phases = {a, b};
  for (TestPhase& p : Others(2, 1)) phases.push_back(p);
  WritePhases("TEST.DB", phases);
  Keys("<Esc>");
  RunFullyAutomatic(session);
  EXPECT_TRUE(st.escPressed);
  EXPECT_FALSE(st.dbExhausted);
  EXPECT_EQ(st.foundPhases.n, 0);
  EXPECT_TRUE(st.continueFromFound);  // the found phases were saved for a later search
  EXPECT_EQ(Text(1, 1, 41), "The DataBase has NOT been read to the END");
}

// A file error of the setup or the pass (a data base that is not there, a disk too full for any
// candidate) stays on row 23 until a key is pressed: the pass screen would wipe it at once.
TEST_F(FullyAutomaticTest, AFileErrorIsHeldUntilAKey) {
  st.startIdentification = [](Session& s) { PrepareIdentification(s, "MIX.DI", "NONE.DB", nullptr); };
  EXPECT_FALSE(Run([&] { RunFullyAutomatic(session); }));
  EXPECT_EQ(Text(23, 14, 14), "File not found");
  Keys("x");
  st.searchMarker.clear();
  EXPECT_TRUE(Run([&] { RunFullyAutomatic(session); }));
  EXPECT_EQ(st.foundPhases.n, 0);

  WritePhases("TEST.DB", {a, b});
  testing::FaultyFiles full(folder.path.string(), 0);
  st.zdata.Close();
  ASSERT_EQ(st.zdata.Open(full, "ZDATA.BIN"), 0);
  st.startIdentification = [](Session& s) { PrepareIdentification(s, "MIX.DI", "TEST.DB", nullptr); };
  st.searchMarker.clear();
  st.dbExhausted = false;
  EXPECT_FALSE(Run([&] { RunFullyAutomatic(session); }));
  EXPECT_EQ(Text(23, 14, 9), "Disk full");
}

}  // namespace
}  // namespace tolvar
