#include "identify/identify_command.h"

#include <stdlib.h>

#include <algorithm>
#include <fstream>
#include <random>
#include <sstream>

#include "data/parameter_table.h"
#include "files/parameter_file.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "gen/pattern_generator.h"
#include "identify/generated_mixture.h"

namespace tolvar {
namespace {

// A generated data base of 500 phases and a sample mixing three of them 50 : 30 : 20.
class IdentifyCommandTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    StartUp(session);
    std::string error;
    ids = testing::WriteGeneratedMixture(session, 500, {40, 210, 377}, {50, 30, 20}, error);
    ASSERT_FALSE(ids.empty()) << error;
  }
  int Identify(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunIdentifyCommand(args, out, err);
  }
  std::string Path(const char* name) const { return PathOf(name).string(); }
  std::string Read(const char* name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void Write(const char* name, const std::string& bytes) const {
    std::ofstream(PathOf(name), std::ios::binary | std::ios::trunc) << bytes;
  }
  // The text lines of a file (CR LF ends) and back.
  std::vector<std::string> Lines(const char* name) const {
    std::vector<std::string> lines;
    std::string text = Read(name);
    for (std::size_t at = 0, end; at < text.size(); at = end + 2) {
      end = text.find("\r\n", at);
      if (end == std::string::npos) end = text.size();
      lines.push_back(text.substr(at, end - at));
    }
    return lines;
  }
  static std::string Joined(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines) text += line + "\r\n";
    return text;
  }

  std::vector<std::string> ids;
  std::ostringstream out, err;
};

TEST_F(IdentifyCommandTest, FindsTheThreePhasesOfTheMixture) {
  ASSERT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--json"}), 0) << err.str();
  std::string json = out.str();
  const float shares[] = {50, 30, 20};
  for (int i = 0; i < 3; ++i) {
    std::size_t at = json.find("\"phase_id\": \"" + ids[i] + "\"");
    ASSERT_NE(at, std::string::npos) << ids[i];
    std::size_t wt = json.find("\"wt_pct\": ", at);
    ASSERT_NE(wt, std::string::npos);
    // The adiabatic shares come back close to the mixture's (other phases may take a little).
    EXPECT_NEAR(std::stof(json.substr(wt + 10)), shares[i], 5) << ids[i];
  }
  for (const char* member : {"\"sample\": {\"id\": \"MIX\"", "\"search\": {", "\"found\": [", "\"remaining\": {",
                             "\"candidates\": [", "\"exhausted\": true", "\"phases_searched\": 500"})
    EXPECT_NE(json.find(member), std::string::npos) << member;
  // Nothing is left beside the sample: the working files went to a folder of their own.
  for (const char* name : {"MIX.DB1", "MIX.CAN", "MIX.PAR", "ZDATA.BIN", "TOLVAR.CON"})
    EXPECT_FALSE(std::filesystem::exists(PathOf(name))) << name;
}

TEST_F(IdentifyCommandTest, TheReportNamesTheFoundPhases) {
  ASSERT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB")}), 0) << err.str();
  EXPECT_NE(out.str().find("Phases found:"), std::string::npos);
  for (const std::string& id : ids) EXPECT_NE(out.str().find(id), std::string::npos) << id;
}

TEST_F(IdentifyCommandTest, BadUsageAndMissingFiles) {
  EXPECT_EQ(Identify({Path("MIX.DI")}), 2);
  EXPECT_NE(err.str().find("usage:"), std::string::npos);
  EXPECT_EQ(Identify({"--db", Path("GEN.DB")}), 2);
  EXPECT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--bogus"}), 2);
  for (const char* count : {"0", "65", "x", "2x", "-1", ""}) {
    EXPECT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--threads", count}), 2) << count;
    EXPECT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--jobs", count}), 2) << count;
  }
  EXPECT_EQ(Identify({Path("NONE.DI"), "--db", Path("GEN.DB")}), 3);
  EXPECT_NE(err.str().find("NONE.DI: no such file"), std::string::npos) << err.str();
  EXPECT_EQ(Identify({Path("MIX.DI"), "--db", folder.path.string()}), 3);
  EXPECT_NE(err.str().find("folder"), std::string::npos) << err.str();
}

TEST_F(IdentifyCommandTest, ASampleWithNoUsableLine) {
  std::ofstream(PathOf("EMPTY.DI")) << "E\r\n\r\nNOTHING\r\n0, 1.5406, 0\r\n";
  EXPECT_EQ(Identify({Path("EMPTY.DI"), "--db", Path("GEN.DB")}), 3);
  EXPECT_NE(err.str().find("no usable line"), std::string::npos) << err.str();
}

// Damaged inputs still give a report, but every problem met is said on stderr, naming the file,
// the place and the problem, and the status is 1 (0 is kept for a run without a problem).
TEST_F(IdentifyCommandTest, DamagedInputsFinishWithWarnings) {
  const std::vector<std::string> sample = Lines("MIX.DI");
  const std::vector<std::string> base = Lines("GEN.DB");
  // The sample cut after its first line of pairs.
  Write("CUT.DI", Joined({sample.begin(), sample.begin() + 5}));
  // 200 pairs: a pattern holds 140.
  std::string big = "BIG\r\nSI O\r\nBIG\r\n200, 1.5406, 0\r\n";
  for (int i = 0; i < 200; ++i) big += std::to_string(5.0 - i * 0.01) + ", 50\r\n";
  Write("BIG.DI", big);
  // The data base cut in the middle of record 101.
  const std::string whole = Read("GEN.DB");
  std::size_t record101 = 0;
  for (int line = 0; line < 500; ++line) record101 = whole.find("\r\n", record101) + 2;
  Write("CUT.DB", whole.substr(0, record101 + 30));
  // Record 7 with a count that is no number.
  std::vector<std::string> abc = base;
  abc[6 * 5 + 3] = " abc           1.5406        0             3.4 ";
  Write("ABC.DB", Joined(abc));
  std::string passwd;
  for (int i = 0; i < 12; ++i) passwd += "user" + std::to_string(i) + ":x:1000:1000::/home/u:/bin/sh\n";
  Write("PASSWD", passwd);
  std::mt19937 random(7);
  std::string garbage(20000, '\0');
  for (char& c : garbage) c = static_cast<char>(random());
  Write("RANDOM.DB", garbage);
  Write("EMPTY.DB", "");

  struct Case {
    const char* sample;
    const char* database;
    std::string said;  // a warning line on stderr, after "tolvar: warning: "
  };
  const std::string mix = Path("MIX.DI");
  const Case cases[] = {
      {"CUT.DI", "GEN.DB", Path("CUT.DI") + ": pair 4 of " + std::to_string(std::stoi(sample[3])) + ": Input past end of file"},
      {"BIG.DI", "GEN.DB",
       Path("BIG.DI") + ": pair 141 of 200: File formatt is incorrect (more lines than the 140 a pattern holds; the "
                        "first 140 are kept)"},
      {"MIX.DI", "CUT.DB", Path("CUT.DB") + ": record 101 (PhaseID " + base[500] + "): Input past end of file"},
      {"MIX.DI", "ABC.DB", Path("ABC.DB") + ": record 7 (PhaseID " + base[30] + "): File formatt is incorrect"},
      {"MIX.DI", "PASSWD", Path("PASSWD") + ": record 1 (PhaseID user0:x:1000:1000::/...): File formatt is incorrect"},
      {"MIX.DI", "RANDOM.DB", Path("RANDOM.DB") + ": record 1 (PhaseID "},
      {"MIX.DI", "EMPTY.DB", Path("EMPTY.DB") + ": no phase record in it"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.sample) + " in " + c.database);
    EXPECT_EQ(Identify({Path(c.sample), "--db", Path(c.database)}), 1);
    EXPECT_NE(err.str().find("tolvar: warning: " + c.said), std::string::npos) << err.str();
    EXPECT_NE(out.str().find("Phases found:"), std::string::npos);
    EXPECT_EQ(Identify({Path(c.sample), "--db", Path(c.database), "--json"}), 1);
    EXPECT_NE(out.str().find("\"warnings\": [\n   {\"file\": "), std::string::npos) << out.str();
  }
  // The JSON names the file, the place and the problem apart.
  EXPECT_EQ(Identify({mix, "--db", Path("ABC.DB"), "--json"}), 1);
  EXPECT_NE(out.str().find("{\"file\": " + std::string("\"") + Path("ABC.DB") + "\", \"where\": \"record 7 (PhaseID " +
                           base[30] + ")\", \"problem\": \"File formatt is incorrect\"}"),
            std::string::npos)
      << out.str();
  // A clean run says nothing and carries an empty list.
  EXPECT_EQ(Identify({mix, "--db", Path("GEN.DB"), "--json"}), 0);
  EXPECT_EQ(err.str(), "");
  EXPECT_NE(out.str().find("\"warnings\": []}"), std::string::npos);
}

// The parameters of --par act on the sample as the parameters screen makes them act: a sample
// intensity background leaves the weak lines out of every pass.
TEST_F(IdentifyCommandTest, TheParameterFileActsOnTheSampleLines) {
  ASSERT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--json"}), 0);
  const std::string all = out.str();
  buildTable(session.state);
  session.state.parameterTable[1].value = "MIX.DI";
  session.state.parameterTable[16].value = "0";
  session.state.parameterTable[17].value = "1000";
  session.state.parameterTable[18].value = "50";
  writeSampleParameters(session, "MIX.DI");
  ASSERT_EQ(Identify({Path("MIX.DI"), "--db", Path("GEN.DB"), "--par", Path("MIX.PAR"), "--json"}), 0) << err.str();
  const auto lines = [](const std::string& json) {
    const std::size_t at = json.find("\"lines\": ");
    return std::stoi(json.substr(at + 9));
  };
  // The sample's pairs after its four header lines: those of intensity 50 or more remain.
  std::vector<std::string> text = Lines("MIX.DI");
  std::string pairs;
  for (std::size_t i = 4; i < text.size(); ++i) pairs += text[i] + " ";
  std::replace(pairs.begin(), pairs.end(), ',', ' ');
  std::istringstream numbers(pairs);
  int strong = 0;
  for (float d, intensity; numbers >> d >> intensity;) strong += intensity >= 50;
  EXPECT_LT(lines(out.str()), lines(all));
  EXPECT_EQ(lines(out.str()), strong);
}

// A data base title that holds terminal commands reaches the report escaped.
TEST_F(IdentifyCommandTest, ControlBytesOfAFileAreShownEscaped) {
  std::vector<std::string> base = Lines("GEN.DB");
  for (std::size_t i = 0; i < base.size(); ++i)
    if (base[i] == ids[0]) base[i + 2] = "\x1B[2J\x1B]0;OWNED\x07";
  Write("EVIL.DB", Joined(base));
  ASSERT_EQ(Identify({Path("MIX.DI"), "--db", Path("EVIL.DB")}), 0) << err.str();
  const std::string report = out.str();
  EXPECT_EQ(report.find('\x1B'), std::string::npos);
  EXPECT_EQ(report.find('\x07'), std::string::npos);
  EXPECT_NE(report.find("\\x1B[2J\\x1B]0;OWNED\\x07"), std::string::npos) << report;
}

// No working folder can be made: a clear message and status 3, never an exception.
TEST_F(IdentifyCommandTest, AnUnusableTemporaryFolderIsSaid) {
  const char* before = std::getenv("TMPDIR");
  const std::string saved = before ? before : "";
  Write("PLAIN", "x");
  for (const std::string& tmpdir : {std::string(), Path("NO-SUCH-FOLDER"), Path("PLAIN")}) {
    SCOPED_TRACE("TMPDIR=" + tmpdir);
    ::setenv("TMPDIR", tmpdir.c_str(), 1);
    int status = -1;
    EXPECT_NO_THROW(status = Identify({Path("MIX.DI"), "--db", Path("GEN.DB")}));
    EXPECT_EQ(status, 3);
    EXPECT_NE(err.str().find("tolvar: no working folder can be made: the temporary folder (TMPDIR) cannot be used"),
              std::string::npos)
        << err.str();
  }
  if (before) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
}

}  // namespace
}  // namespace tolvar
