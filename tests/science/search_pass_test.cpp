// The search pass over plain data: records in, candidates out, with a report that records what
// it is told and a store that keeps the candidates' lines in memory.
#include "science/search_pass.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <functional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "data/cache_environment.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

struct Folder {
  fs::path path;
  Folder() {
    std::string pattern = (fs::temp_directory_path() / "tolvar-search-XXXXXX").string();
    if (::mkdtemp(pattern.data())) path = pattern;
  }
  ~Folder() {
    std::error_code ignored;
    fs::remove_all(path, ignored);
  }
};

struct Phase {
  std::string id;
  std::string elements;
  std::vector<PatternLine> lines;  // theta 0, d, intensity, code
};

std::string Record(const Phase& p) {
  std::string text = p.id + "\r\n" + p.elements + "\r\n" + p.id + " TITLE\r\n";
  text += " " + std::to_string(p.lines.size()) + " 1.5406 1 " + std::to_string(p.lines.front().d) + "\r\n";
  for (const PatternLine& l : p.lines)
    text += " " + std::to_string(l.d) + " , " + std::to_string(l.intensity) + " , " + std::to_string(l.code) + " ,";
  text.pop_back();
  return text + "\r\n";
}

// The strong lines of a quartz-like phase, and the sample that holds them.
const std::vector<PatternLine> kQuartz = {{0, 4.257f, 22, 5}, {0, 3.343f, 100, 7}, {0, 2.458f, 8, 0},
                                          {0, 2.282f, 8, 0},  {0, 1.818f, 14, 3}};
const Phase kMatching{"QTZ", "SI O", kQuartz};
const Phase kElsewhere{"FAR", "SI O", {{0, 7.1f, 100, 7}, {0, 6.3f, 50, 5}, {0, 5.9f, 30, 3}}};

class Events : public SearchReport {
 public:
  void PassStarted() override { events.push_back("start"); }
  void PhaseRead(int searched, std::string_view id) override {
    events.push_back("read " + std::to_string(searched) + " " + std::string(id));
  }
  void CandidateCount(int count) override { events.push_back("count " + std::to_string(count)); }
  bool StopRequested() override { return ++asked > stopAfter; }
  void Problem(const FileProblem& p) override { problems.push_back(p); }

  std::vector<std::string> events;
  std::vector<FileProblem> problems;
  int asked = 0;
  int stopAfter = 1000;
};

class MemoryStore : public CandidateStore {
 public:
  double Store(int, const PatternSlot& phase, float, std::span<const PatternLine> lines) override {
    if (full) return 0;
    stored.push_back({phase.id, phase.elements, {lines.begin(), lines.end()}});
    return static_cast<double>(stored.size() * 100 + 1);
  }
  std::vector<Phase> stored;
  bool full = false;
};

class SearchPassScience : public ::testing::Test {
 protected:
  Folder folder;
  Files files{folder.path.string()};
  ParameterSet parameters;
  PatternSlot sample;
  std::vector<std::string> elements;
  std::vector<Candidate> rows = std::vector<Candidate>(1);
  int count = 0;
  SearchCounts counts;
  SearchWork work;
  Events report;
  MemoryStore store;
  PhaseSource database;

  void SetUp() override {
    sample.Lamda = 1.5406f;
    sample.lines.assign(1, PatternLine{});
    for (const PatternLine& l : kQuartz) sample.lines.push_back(l);
    sample.lines.push_back({0, 3.035f, 60, 0});  // a line of another phase
    sample.count = static_cast<float>(sample.lines.size() - 1);
  }

  void Database(const std::string& text) {
    std::ofstream(folder.path / "TEST.DB", std::ios::binary) << text;
    ASSERT_EQ(database.Open(files, "TEST.DB"), 0);
  }

  SearchOutcome Pass(int capacity = 10, PhaseSource* found = nullptr, std::vector<std::string> foundIds = {}) {
    const SearchSettings settings = SearchSettingsOf(parameters, 140);
    const SearchInput input{settings, sample, elements};
    SearchSources sources{found, database, foundIds};
    CandidateTable table{rows, count, capacity};
    count = 0;
    return RunSearchPass(input, sources, work, table, store, report, counts);
  }

  std::vector<std::string> Ids() const {
    std::vector<std::string> ids;
    for (int i = 1; i <= count; ++i) ids.push_back(rows[static_cast<std::size_t>(i)].phaseId);
    return ids;
  }
};

TEST_F(SearchPassScience, RecordsInCandidatesOut) {
  Phase foreign = kMatching;
  foreign.id = "FOREIGN";
  foreign.elements = "CA C";
  Phase tooHigh = kMatching;
  tooHigh.id = "HIGH";
  tooHigh.lines.insert(tooHigh.lines.begin(), PatternLine{0, 25, 10, 0});
  parameters.dMaximum = 20;
  parameters.sampleMajorElements = "SI";
  elements = {"SI"};
  Database(Record(kElsewhere) + Record(foreign) + Record(tooHigh) + Record(kMatching));

  const SearchOutcome outcome = Pass();
  EXPECT_TRUE(outcome.databaseEnded);
  EXPECT_FALSE(outcome.stopped);
  EXPECT_EQ(counts.phasesSearched, 4);
  EXPECT_EQ(counts.phasesMatched, 2);  // FOREIGN fails the element filter, HIGH the d range
  ASSERT_EQ(Ids(), std::vector<std::string>{"QTZ     "});
  const Candidate& c = rows[1];
  EXPECT_EQ(c.mat, 5);
  EXPECT_EQ(c.mis, 0);
  EXPECT_EQ(c.s3hp, 15);
  EXPECT_EQ(c.elements, FixedWidth("SI O", CandidateElementsWidth));
  EXPECT_EQ(c.zdataPos, 101);
  EXPECT_GE(c.ag, parameters.minAgFom);
  // The stored lines carry their angles at the sample's wavelength.
  ASSERT_EQ(store.stored.size(), 1u);
  ASSERT_EQ(store.stored[0].lines.size(), kQuartz.size());
  EXPECT_NEAR(store.stored[0].lines[1].theta, 0.2330, 1e-3);  // 3.343 A at Cu K-alpha: 26.66 deg 2theta
  EXPECT_EQ(report.events, (std::vector<std::string>{"start", "read 1 FAR", "read 2 FOREIGN", "read 3 HIGH",
                                                     "read 4 QTZ", "count 1"}));
  EXPECT_TRUE(report.problems.empty());
}

TEST_F(SearchPassScience, AFullTableEndsThePassAndTheNextReadsOnFromTheRecordAfter) {
  Phase second = kMatching;
  second.id = "QTZ2";
  Database(Record(kMatching) + Record(second) + Record(kElsewhere));

  SearchOutcome outcome = Pass(1);
  EXPECT_FALSE(outcome.databaseEnded);
  EXPECT_EQ(Ids(), std::vector<std::string>{"QTZ     "});
  EXPECT_EQ(counts.phasesSearched, 1);

  outcome = Pass(1);
  EXPECT_FALSE(outcome.databaseEnded);
  EXPECT_EQ(Ids(), std::vector<std::string>{"QTZ2    "});
  EXPECT_EQ(counts.phasesSearched, 2);

  outcome = Pass(1);
  EXPECT_TRUE(outcome.databaseEnded);
  EXPECT_EQ(count, 0);
  EXPECT_EQ(counts.phasesSearched, 3);
}

TEST_F(SearchPassScience, AStopRequestEndsThePassBeforeTheNextRecord) {
  Database(Record(kElsewhere) + Record(kMatching));
  report.stopAfter = 1;
  SearchOutcome outcome = Pass();
  EXPECT_TRUE(outcome.stopped);
  EXPECT_FALSE(outcome.databaseEnded);
  EXPECT_EQ(counts.phasesSearched, 1);
  EXPECT_EQ(count, 0);

  report.stopAfter = 1000;
  outcome = Pass();
  EXPECT_TRUE(outcome.databaseEnded);
  EXPECT_EQ(Ids(), std::vector<std::string>{"QTZ     "});
}

TEST_F(SearchPassScience, DamagedRecordsAreReportedAndThePassGoesOn) {
  // A line that is no number: the phase is matched with the lines before it. A header whose
  // count is no number: the record is counted and passed over.
  std::string badLine = Record(kElsewhere);
  badLine.replace(badLine.find("6.3"), 3, "6z3");
  const std::string badHeader = "BADHEAD\r\nSI O\r\nT\r\n x 1.5406 1 5\r\n";
  Database(badLine + Record(kMatching) + badHeader);
  const SearchOutcome outcome = Pass();
  EXPECT_TRUE(outcome.databaseEnded);
  EXPECT_EQ(counts.phasesSearched, 3);
  EXPECT_EQ(counts.phasesMatched, 2);
  EXPECT_EQ(Ids(), std::vector<std::string>{"QTZ     "});
  ASSERT_EQ(report.problems.size(), 2u);
  for (const FileProblem& p : report.problems) {
    EXPECT_NE(p.code, 0);
    EXPECT_EQ(p.place.file, "TEST.DB");
  }
  EXPECT_EQ(report.problems[0].place.where, "record 1 (PhaseID FAR)");
  EXPECT_EQ(report.problems[1].place.where, "record 3 (PhaseID BADHEAD)");
}

TEST_F(SearchPassScience, ACandidateWhoseLinesCannotBeStoredLeavesTheTable) {
  Database(Record(kMatching));
  store.full = true;
  Pass();
  EXPECT_EQ(count, 0);
  EXPECT_EQ(report.events.back(), "count 0");
}

TEST_F(SearchPassScience, FoundPhasesAreReadFirstUnfilteredAndOnlyOnce) {
  // The found phase's own elements fail the filter: from "TOLVAR.CON" it is matched anyway, and
  // its record in the data base is passed over.
  Phase found = kMatching;
  found.elements = "CA C";
  std::ofstream(folder.path / "FOUND.CON", std::ios::binary) << Record(found);
  PhaseSource foundSource;
  ASSERT_EQ(foundSource.Open(files, "FOUND.CON"), 0);
  parameters.sampleMajorElements = "SI";
  elements = {"SI"};
  Database(Record(found) + Record(kElsewhere));
  const SearchOutcome outcome = Pass(10, &foundSource, {"QTZ"});
  EXPECT_TRUE(outcome.foundEnded);
  EXPECT_TRUE(outcome.databaseEnded);
  EXPECT_FALSE(foundSource.IsOpen());
  EXPECT_EQ(Ids(), std::vector<std::string>{"QTZ     "});
  EXPECT_EQ(counts.phasesSearched, 3);
  EXPECT_EQ(counts.phasesMatched, 2);  // the found phase and FAR
}

}  // namespace
}  // namespace tolvar

namespace tolvar {
namespace {

// Everything a pass leaves that anyone reads: the table, the counts, the stored lines, the
// report's events and problems, and how the pass ended.
struct PassResult {
  std::vector<std::string> rows;
  std::vector<std::string> events;
  std::vector<std::string> stored;
  std::vector<std::string> problems;
  int searched = 0;
  float matched = 0;
  int passes = 0;
  // The work area after each pass: the last record read and the last match.
  std::vector<std::string> work;
  bool operator==(const PassResult&) const = default;

  PassResult WithoutWork() const {
    PassResult r = *this;
    r.work.clear();
    return r;
  }
};

std::string SlotText(const PatternSlot& slot) {
  std::ostringstream text;
  text << slot.id << '|' << slot.elements << '|' << slot.title << '|' << slot.kind << '|' << slot.count << '|'
       << slot.Lamda << '|' << slot.rir << '|' << slot.scale;
  for (int j = 1; j <= slot.Count() && static_cast<std::size_t>(j) < slot.lines.size(); ++j) {
    const PatternLine& l = slot.Line(j);
    text << ' ' << l.d << ',' << l.intensity << ',' << l.code << ',' << l.theta;
  }
  return text.str();
}

std::string WorkText(const SearchWork& work) {
  const MatchFigures& m = work.figures;
  std::ostringstream text;
  text << m.MAT << ' ' << m.MIS << ' ' << m.S3hp << ' ' << m.K << ' ' << m.ISF << ' ' << m.IEW << ' ' << m.LOWERI << ' '
       << m.HIGHERI << ' ' << m.USED << ' ' << m.MdDEL << ' ' << m.MAXdDEL << ' ' << m.SumDdel << ' ' << m.B << ' '
       << m.Rpct << ' ' << m.MissThreshold << ' ' << m.AG << " | " << work.firstD << ' ' << work.keepScale << ' '
       << work.fixedIewOnce;
  for (const PatternSlot* slot : {&work.standard, &work.unmatchedSample, &work.matchedSample, &work.missingStandard,
                                  &work.matchedStandard})
    text << "\n" << SlotText(*slot);
  return text.str();
}

std::string RowText(const Candidate& c) {
  std::ostringstream text;
  text << c.phaseId << '|' << c.elements << '|' << c.ag << '|' << c.mdDel << '|' << c.rPct << '|' << c.mis << '|'
       << c.mat << '|' << c.k << '|' << c.s3hp << '|' << c.rir << '|' << c.zdataPos;
  return text.str();
}

// The report's events with each run of "read" events cut to its last: a pass that goes past
// records it needs not read tells of the record after them, not of each.
std::vector<std::string> WithLastReads(const std::vector<std::string>& events) {
  std::vector<std::string> kept;
  for (std::size_t i = 0; i < events.size(); ++i) {
    const bool read = events[i].starts_with("read ");
    if (!read || i + 1 == events.size() || !events[i + 1].starts_with("read ")) kept.push_back(events[i]);
  }
  return kept;
}

// Random data bases, samples and parameters (windows in d and 2theta, 3hp treatments, candidate
// rules, element filters, found phases read first, table capacities small enough for several
// passes): the pass that passes over phases out of reach leaves exactly what the pass that
// matches every phase leaves, reading the text or the data base cache (which passes over phases
// before their lines, and over runs of records from their summaries alone), the cache made on one
// thread or two.
TEST(SearchPassPruning, PassingOverPhasesOutOfReachChangesNothing) {
  std::mt19937 random(1512);
  const std::vector<std::string> elementChoices = {"SI O", "CA C O", "AL SI O", "FE O", "NA CL"};
  int passedOver = 0, passes = 0, candidates = 0, matchedAhead = 0;
  // The last round is one long data base, long enough that the thread matching ahead gets ahead
  // of the pass whatever the timing; in the short ones it does as the timing falls.
  constexpr int Rounds = 41;
  for (int round = 0; round < Rounds; ++round) {
    const bool longRound = round == Rounds - 1;
    Folder folder;
    Files files{folder.path.string()};
    std::uniform_real_distribution<float> dIn(0.9f, 8.0f);
    std::vector<Phase> phases;
    std::string text;
    for (int i = 0; i < (longRound ? 3000 : 120); ++i) {
      Phase p{"P" + std::to_string(i), elementChoices[random() % elementChoices.size()], {}};
      const int n = 3 + static_cast<int>(random() % 25);
      std::vector<float> ds;
      for (int j = 0; j < n; ++j) ds.push_back(dIn(random));
      std::sort(ds.begin(), ds.end(), std::greater<float>());
      for (float d : ds) p.lines.push_back({0, d, static_cast<float>(1 + random() % 100), 0});
      for (int code : {7, 5, 3}) p.lines[random() % p.lines.size()].code = static_cast<float>(code);
      // Codes the cache cannot stand for without the lines: a fourth, one that is not whole.
      if (random() % 10 == 0) p.lines[random() % p.lines.size()].code = random() % 2 ? 1.0f : 2.5f;
      phases.push_back(p);
      text += Record(p);
      // Now and then a record the text reader reports a problem on, which the cache leaves to it.
      if (random() % 40 == 0) text += "77-0001\r\nSI O\r\nBAD LINE\r\n 3 1.5406 0 4.26\r\n4.26,30,5,3.3x4,100,7,1.82,14,3\r\n";
    }
    std::ofstream(folder.path / "TEST.DB", std::ios::binary) << text;

    // The sample: the lines of three phases, somewhat moved, and some of its own.
    PatternSlot sample;
    sample.Lamda = 1.5406f;
    sample.lines.assign(1, PatternLine{});
    for (int k = 0; k < 3; ++k)
      for (const PatternLine& l : phases[random() % phases.size()].lines)
        sample.lines.push_back({0, l.d + (static_cast<float>(random() % 9) - 4) * 0.004f, l.intensity, 0});
    for (int k = 0; k < 10; ++k) sample.lines.push_back({0, dIn(random), static_cast<float>(random() % 100), 0});
    sample.count = static_cast<float>(sample.lines.size() - 1);

    ParameterSet p;
    p.dErrorWindow = 0.005f * static_cast<float>(1 + random() % 8);
    p.dErrorTwoTheta = random() % 3 == 0 ? 0.05f * static_cast<float>(1 + random() % 4) : 0.0f;
    p.threshold3hp = std::array<float, 5>{0, 2, 7, 12, -1}[random() % 5];
    p.minMatchedLines = static_cast<float>(random() % 4);
    p.minAgFom = static_cast<float>(random() % 3);
    p.minMatchedObservedPercent = static_cast<float>(random() % 2) * 40;
    std::vector<std::string> elements;
    if (random() % 3 == 0) {
      p.sampleMajorElements = "SI";
      elements = {"SI"};
    }
    const int capacity = longRound ? 1000 : 2 + static_cast<int>(random() % 6);
    // Found phases of an earlier pass, read first: the data base's records with their PhaseIDs
    // are passed over.
    std::vector<std::string> foundIds;
    if (random() % 3 == 0) {
      std::string found;
      for (int k = 0; k < 2; ++k) {
        const Phase& f = phases[random() % phases.size()];
        found += Record(f);
        foundIds.push_back(f.id);
      }
      std::ofstream(folder.path / "FOUND.CON", std::ios::binary) << found;
    }

    auto runPasses = [&](bool passOver, const char* cache, int threads = 1) {
      testing::ScopedEnvironment useCache("TOLVAR_CACHE", cache);
      testing::ScopedEnvironment buildThreads("TOLVAR_THREADS", random() % 2 ? "1" : "2");
      SearchSettings settings = SearchSettingsOf(p, 140);
      settings.passOverOutOfReach = passOver;
      settings.threads = threads;
      settings.aheadAfter = 0;
      const SearchInput input{settings, sample, elements};
      PhaseSource database, found;
      EXPECT_EQ(database.Open(files, "TEST.DB"), 0);
      if (!foundIds.empty()) {
        EXPECT_EQ(found.Open(files, "FOUND.CON"), 0);
      }
      PassResult result;
      SearchWork work;
      Events report;
      report.stopAfter = 1 << 30;
      MemoryStore store;
      SearchCounts counts;
      std::vector<Candidate> rows(1);
      int count = 0;
      for (;;) {
        SearchSources sources{foundIds.empty() ? nullptr : &found, database, foundIds};
        CandidateTable table{rows, count, capacity};
        count = 0;
        const SearchOutcome outcome = RunSearchPass(input, sources, work, table, store, report, counts);
        ++result.passes;
        for (int i = 1; i <= count; ++i) result.rows.push_back(RowText(rows[static_cast<std::size_t>(i)]));
        result.rows.push_back("--");
        result.work.push_back(WorkText(work));
        if (outcome.databaseEnded) break;
      }
      result.events = WithLastReads(report.events);
      for (const FileProblem& problem : report.problems)
        result.problems.push_back(std::to_string(problem.code) + " " + problem.place.where);
      for (const Phase& s : store.stored) result.stored.push_back(s.id + " " + std::to_string(s.lines.size()));
      result.searched = counts.phasesSearched;
      result.matched = counts.phasesMatched;
      passedOver += counts.phasesPassedOver;
      matchedAhead += counts.phasesMatchedAhead;
      if (longRound && threads > 1) {
        EXPECT_GT(counts.phasesMatchedAhead, 0);
      }
      return result;
    };
    // The work area is compared only between passes that pass over the same records: it holds
    // the last record read and the last one matched.
    const PassResult plain = runPasses(false, "off");
    const PassResult pruned = runPasses(true, "off");
    ASSERT_EQ(pruned.WithoutWork(), plain.WithoutWork()) << "round " << round;
    const PassResult fromCache = runPasses(true, "on");
    ASSERT_TRUE(std::filesystem::exists(folder.path / "TEST.DB.tvc"));
    ASSERT_EQ(fromCache.WithoutWork(), plain.WithoutWork()) << "round " << round << ", from the cache";
    ASSERT_EQ(runPasses(false, "on"), plain) << "round " << round << ", from the cache, filters alone";
    // A second thread matching ahead: whichever records it makes, the pass leaves the same.
    for (int again = 0; again < 3; ++again) {
      ASSERT_EQ(runPasses(true, "on", 2), fromCache) << "round " << round << ", two threads";
      ASSERT_EQ(runPasses(false, "on", 2), plain) << "round " << round << ", two threads, filters alone";
    }
    passes += plain.passes;
    candidates += static_cast<int>(plain.stored.size());
  }
  // The comparison means something: phases were passed over, candidates found, tables filled.
  EXPECT_GT(passedOver, 1000) << passedOver;
  EXPECT_GT(candidates, 200) << candidates;
  EXPECT_GT(passes, 80) << passes;
  EXPECT_GT(matchedAhead, 0) << matchedAhead;
}

}  // namespace
}  // namespace tolvar
