// `tolvar identify` on measured scans and on several samples in one call.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <map>
#include <numbers>
#include <regex>
#include <set>
#include <sstream>

#include "data/sample_or_scan.h"
#include "files/sample_file.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "gen/database_writer.h"
#include "gen/mixture_sample.h"
#include "gen/pattern_generator.h"
#include "identify/identify_command.h"
#include "science/synthetic_scan.h"
#include "source_folder.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

// A generated data base, a sample mixing three of its phases, and the same mixture measured: a
// scan with a Gaussian peak for each of the sample's lines, with counting noise.
class IdentifyScansTest : public testing::ScreenTest {
 protected:
  // The steps depend on each other: the data base must exist before the mixture is made from it,
  // and the mixture is read back so that the scan's peaks come from the lines really stored in
  // MIX.DI.
  void SetUp() override {
    StartUp(session);
    ASSERT_EQ(gen::WriteGeneratedDatabase(files, "GEN.DB", {500, 11, false}), 0);
    // The 500 and 11 repeat those the data base was written with; if they differ, the ids may name
    // no record of GEN.DB.
    for (long index : {40L, 210L, 377L}) ids.push_back(gen::GeneratedPhaseId(index, 500, 11));
    std::vector<gen::MixtureComponent> components;
    const float shares[] = {50, 30, 20};
    // Pairs each id with the share of the same index, so ids[0] is the 50 part of the mixture and
    // ids[2] the 20 part.
    for (int i = 0; i < 3; ++i) components.push_back({ids[i], shares[i]});
    std::string error;
    ASSERT_EQ(gen::WriteMixtureSample(session, "GEN.DB", components, "MIX.DI", 5, error), 0) << error;
    ReadSampleFile(session, 2, PathOf("MIX.DI").string());
    const PatternSlot& sample = session.state.slots[2];
    testing::SyntheticScan measured;
    measured.from = 5;
    measured.to = 140;
    measured.step = 0.01;
    measured.seed = 11;
    // The lines of a slot count from 1, hence the loop up to and including Count().
    for (int i = 1; i <= sample.Count(); ++i) {
      // Bragg's law gives the sine of theta from the spacing. With wavelength 1.5406 and d 3.34, s
      // is 0.2306, theta 13.33 degrees, and the peak lies at 2-theta 26.67.
      const double s = sample.Lamda / (2 * sample.lines[static_cast<std::size_t>(i)].d);
      // A theta of 70 degrees is 2-theta 140, where the scan ends. The test also keeps s below 1,
      // past which asin would give NaN.
      if (s >= std::sin(70 * std::numbers::pi / 180)) continue;
      // The factor 30 keeps the ratios between the lines: intensity 100 becomes 3000, intensity 50
      // becomes 1500.
      measured.peaks.push_back({2 * std::asin(s) * 180 / std::numbers::pi, 30.0 * sample.lines[static_cast<std::size_t>(i)].intensity, 0.04});
    }
    const Scan scan = measured.Make();
    std::ofstream columns(PathOf("mix.xy"));
    columns << "# the generated mixture, measured\n";
    // The stream's default six significant digits are enough for the 0.01 step, even at angles
    // above 100. The file is closed when SetUp returns, so the tests read it whole.
    for (std::size_t i = 0; i < scan.twoTheta.size(); ++i) columns << scan.twoTheta[i] << " " << scan.intensity[i] << "\n";
  }
  // Both streams are emptied first, so a test that compares two runs must copy the first one's
  // text before it calls again.
  int Identify(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunIdentifyCommand(args, out, err);
  }
  std::string Path(const char* name) const { return PathOf(name).string(); }
  // Compares by name only: a file added or removed shows, one rewritten in place does not.
  std::set<std::string> FolderFiles() const {
    std::set<std::string> names;
    for (const auto& entry : fs::directory_iterator(folder.path)) names.insert(entry.path().filename().string());
    return names;
  }

  std::vector<std::string> ids;
  std::ostringstream out, err;
};

TEST_F(IdentifyScansTest, AScanIsSearchedForItsPeaksAndIdentified) {
  const std::set<std::string> before = FolderFiles();
  ASSERT_EQ(Identify({Path("mix.xy"), "--db", Path("GEN.DB"), "--wavelength", "1.5406", "--json"}), 0) << err.str();
  const std::string json = out.str();
  for (const std::string& id : ids) EXPECT_NE(json.find("\"phase_id\": \"" + id + "\""), std::string::npos) << id << json;
  // The expected id is the scan's file name without its extension, in capitals, while the file
  // member keeps the path as given.
  EXPECT_NE(json.find("\"sample\": {\"id\": \"MIX\", \"file\": \"" + Path("mix.xy") + "\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"scan\": {\"format\": "), std::string::npos);
  EXPECT_EQ(FolderFiles(), before);  // nothing written beside the scan
  EXPECT_EQ(err.str(), "");          // a wavelength given: nothing assumed

  // Without the wavelength, copper's doublet is assumed, and said.
  ASSERT_EQ(Identify({Path("mix.xy"), "--db", Path("GEN.DB")}), 0);
  // A note, unlike a warning, leaves the status at 0, as the assertion before this one requires.
  EXPECT_NE(err.str().find("tolvar: note: " + Path("mix.xy") + ": the file states no wavelength"), std::string::npos)
      << err.str();
  EXPECT_NE(out.str().find("Peak search: plain columns, "), std::string::npos) << out.str();

  ASSERT_EQ(Identify({Path("mix.xy"), "--db", Path("GEN.DB"), "--wavelength", "1.5406", "--window-2theta", "0.1"}), 0);
  // Refused are values that are not positive, one that is too large, one that is no number, and a
  // number with a letter after it.
  for (const char* bad : {"0", "-1", "6", "x", "0.1x"})
    EXPECT_EQ(Identify({Path("mix.xy"), "--db", Path("GEN.DB"), "--window-2theta", bad}), 2) << bad;
  EXPECT_EQ(Identify({Path("mix.xy"), "--db", Path("GEN.DB"), "--wavelength", "Xx"}), 2);
}

// Several samples: one report or one JSON line each, in the order given; a sample that fails
// keeps its place and the worst status is the command's.
TEST_F(IdentifyScansTest, SeveralSamplesInOneCall) {
  // The explicit length covers four control or high bytes and the eight of " garbage".
  std::ofstream(PathOf("junk.bin"), std::ios::binary) << std::string("\x01\x02\x03\xff garbage", 12);
  std::ofstream level(PathOf("flat.xy"));
  for (int i = 0; i <= 200; ++i) level << 10 + 0.1 * i << " 100\n";
  // The stream lives until the end of the test, so without this close the command could read a
  // file whose last points are still in the buffer.
  level.close();
  const std::vector<std::string> samples = {Path("MIX.DI"), Path("mix.xy"), Path("NONE.DI"), Path("junk.bin"),
                                            Path("flat.xy")};
  EXPECT_EQ(Identify({samples[0], samples[1], samples[2], samples[3], samples[4], "--db", Path("GEN.DB"), "--json"}), 3);
  std::vector<std::string> lines;
  std::istringstream text(out.str());
  for (std::string line; std::getline(text, line);) lines.push_back(line);
  ASSERT_EQ(lines.size(), 5u) << out.str();
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NE(lines[i].find("\"file\": \"" + samples[i] + "\""), std::string::npos) << lines[i];
    EXPECT_NE(lines[i].find("\"warnings\": []}"), std::string::npos) << lines[i];
    for (const std::string& id : ids) EXPECT_NE(lines[i].find(id), std::string::npos) << id;
  }
  // Compared whole, so a failed sample's object holds its file and the error and nothing else.
  EXPECT_EQ(lines[2], "{\"sample\": {\"file\": \"" + samples[2] + "\"}, \"error\": \"cannot read " + samples[2] +
                          ": no such file\"}");
  EXPECT_NE(lines[3].find("\"error\": \"" + samples[3] + ": neither a sample file (its fourth line is no sample header "
                          "\\\"count, wavelength, RIR\\\") nor a scan: "),
            std::string::npos)
      << lines[3];
  EXPECT_NE(lines[4].find(samples[4] + ": a scan that gives no sample: no peak found at 5 sigma"), std::string::npos)
      << lines[4];

  // On several threads, and with one thread for each sample's search, the same output.
  const std::string sequential = out.str(), messages = err.str();
  // Two jobs must share five samples, while five jobs give each sample its own; neither may change
  // the order of the output or of the messages.
  for (std::vector<std::string> threads :
       {std::vector<std::string>{"--jobs", "2"}, {"--jobs", "5", "--threads", "1"}}) {
    std::vector<std::string> args = samples;
    args.insert(args.end(), {"--db", Path("GEN.DB"), "--json"});
    args.insert(args.end(), threads.begin(), threads.end());
    EXPECT_EQ(Identify(args), 3);
    auto timeless = [](const std::string& json) {
      return std::regex_replace(json, std::regex("\"seconds\": [^,}]*"), "");
    };
    EXPECT_EQ(timeless(out.str()), timeless(sequential)) << threads[1];
    EXPECT_EQ(err.str(), messages) << threads[1];
  }

  // The single sample's JSON is the same object as the first line, laid out over lines.
  std::ostringstream single, ignored;
  ASSERT_EQ(RunIdentifyCommand({samples[0], "--db", Path("GEN.DB"), "--json"}, single, ignored), 0);
  // Each line break and its indent become one space. The final line break becomes a space too,
  // which the next statement turns back.
  std::string flat = std::regex_replace(single.str(), std::regex("\n *"), " ");
  flat.back() = '\n';
  EXPECT_EQ(std::regex_replace(flat, std::regex("\"seconds\": [^,}]*"), ""),
            std::regex_replace(lines[0] + "\n", std::regex("\"seconds\": [^,}]*"), ""));

  // Reports under headers naming the files.
  EXPECT_EQ(Identify({samples[0], samples[2], "--db", Path("GEN.DB")}), 3);
  EXPECT_EQ(out.str().find("==> " + samples[0] + " <==\nSample MIX"), 0u) << out.str();
  EXPECT_NE(out.str().find("\n\n==> " + samples[2] + " <==\nNot identified: cannot read " + samples[2]), std::string::npos)
      << out.str();
}

TEST(LooksLikeSampleFile, TellsSampleFilesFromScans) {
  struct Case {
    const char* name;
    const char* text;
    bool sample;
  };
  // The extension .DI decides alone, in either case and even for an empty text. Otherwise the
  // fourth line decides: ".5e1" passes as the whole count 5, and 3.5 does not. The csv scan's
  // fourth line also holds three numbers, 16, 140 and 11.8, yet must count as a scan.
  const Case cases[] = {
      {"A.DI", "anything", true},
      {"a.di", "", true},
      {"MIX.TXT", "MIX\r\nSI O\r\nA mixture\r\n 3 , 1.5406 , 0 \r\n 3.34 , 100 , 2.1 , 50 , 1.8 , 20\r\n", true},
      {"MIX.TXT", "MIX\r\n\r\nA mixture\r\n.5e1,1.5406,2.1\r\n", true},
      {"scan.xy", "10.00 120\n10.02 130\n10.04 128\n10.06 140\n", false},
      {"scan.csv", "10,120,11\n12,130,11.4\n14,128,11\n16,140,11.8\n", false},
      {"scan.txt", "# header\n10.00 120\n10.02 130\n10.04 128\n", false},
      {"MIX.TXT", "MIX\r\nSI O\r\nA mixture\r\n 3.5 , 1.5406 , 0 \r\n", false},  // no whole count
      {"MIX.TXT", "MIX\r\nSI O\r\nA mixture\r\n 3 , 0 , 0 \r\n", false},         // no wavelength
      {"short", "MIX\r\n", false},
  };
  for (const Case& c : cases) EXPECT_EQ(LooksLikeSampleFile(c.text, c.name), c.sample) << c.name << ": " << c.text;
}

// A real measured mixture end to end: the round robin's corundum, zincite and fluorite, weighed
// 31.37 / 34.21 / 34.42 wt %, against the bundled mineral data base.
TEST(IdentifyRealScan, TheWeighedMixtureComesBackWithinThreePercent) {
  const fs::path scan = tolvar::testing::SourceFolder() / ".." / "shared" / "real-data" / "scans" / "iucrcpd_qpa_cpd-1g.prn";
  if (!fs::exists(scan)) GTEST_SKIP() << "the shared real data is not here (" << scan.string() << ")";
  const std::string database = (tolvar::testing::SourceFolder() / "examples" / "MINERALS.DB").string();
  std::ostringstream out, err;
  // Status 1, a report with warnings, is accepted; anything higher stops the test.
  ASSERT_LE(RunIdentifyCommand({scan.string(), "--db", database, "--json"}, out, err), 1) << err.str();
  const std::string json = out.str();
  // The dot matches no line break, so a phase's title and its wt_pct must stand on one line of the
  // JSON. The first group is the capital name before " / ".
  const std::regex phase(R"x("title": "([A-Z]+) / [^"]*".*?"wt_pct": ([-0-9.e+]+))x");
  // Cut off before the remaining part, so that phases listed later as mere candidates are not
  // counted as found.
  const std::string found = json.substr(json.find("\"found\": ["), json.find("\"remaining\":") - json.find("\"found\": ["));
  std::map<std::string, double> weights;
  for (std::sregex_iterator it(found.begin(), found.end(), phase), end; it != end; ++it)
    weights[(*it)[1]] = std::stod((*it)[2]);
  const std::map<std::string, double> weighed = {{"CORUNDUM", 31.37}, {"ZINCITE", 34.21}, {"FLUORITE", 34.42}};
  // Equal sizes, together with the lookups below, mean that no fourth phase was found.
  EXPECT_EQ(weights.size(), weighed.size()) << json;
  for (const auto& [name, percent] : weighed) {
    ASSERT_TRUE(weights.count(name)) << name << " not found:\n" << json;
    // The tolerance is in percentage points: corundum may come back between 28.37 and 34.37.
    EXPECT_NEAR(weights[name], percent, 3) << name;
  }
}

}  // namespace
}  // namespace tolvar
