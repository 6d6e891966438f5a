#include "identify/identify_command.h"

#include <fstream>
#include <sstream>

#include "frame/main_menu.h"
#include "frame/screen_fixture.h"
#include "gen/database_writer.h"
#include "gen/mixture_sample.h"
#include "gen/pattern_generator.h"

namespace tolvar {
namespace {

// A generated data base of 500 phases and a sample mixing three of them 50 : 30 : 20.
class IdentifyCommandTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    StartUp(session);
    ASSERT_EQ(gen::WriteGeneratedDatabase(files, "GEN.DB", {500, 11, false}), 0);
    for (long index : {40L, 210L, 377L}) ids.push_back(gen::GeneratedPhaseId(index, 500, 11));
    std::vector<gen::MixtureComponent> components;
    const float shares[] = {50, 30, 20};
    for (int i = 0; i < 3; ++i) components.push_back({ids[i], shares[i]});
    std::string error;
    ASSERT_EQ(gen::WriteMixtureSample(session, "GEN.DB", components, "MIX.DI", 5, error), 0) << error;
  }
  int Identify(std::vector<std::string> args) {
    out.str("");
    err.str("");
    return RunIdentifyCommand(args, out, err);
  }
  std::string Path(const char* name) const { return PathOf(name).string(); }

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

}  // namespace
}  // namespace tolvar
