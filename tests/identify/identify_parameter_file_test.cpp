// A parameter file's "Sample Data File" entry decides nothing about the files read, written and
// deleted: they follow from the sample actually read.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "data/parameter_table.h"
#include "files/parameter_file.h"
#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "identify/generated_mixture.h"
#include "identify/identify_command.h"
#include "parameters/parameters_screen.h"
#include "program/main_menu.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

// A sample whose reading fails, so that a read of it shows (a warning of `identify`).
constexpr const char* ElsewhereSample = "E\r\nSI\r\nSOMEWHERE ELSE\r\n1, 1.5406, 0\r\nabc, 100\r\n";

class ParameterFileNamesTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    StartUp(session);
    std::string error;
    ASSERT_FALSE(testing::WriteGeneratedMixture(session, 300, {40, 150, 260}, {50, 30, 20}, error).empty()) << error;
    std::ofstream(elsewhere.path / "X.DI", std::ios::binary) << ElsewhereSample;
    // A parameter file whose first entry names a sample in another folder.
    buildTable(session.state);
    adaptToSample(session.state);
    session.state.parameterTable[1].value = (elsewhere.path / "X.DI").string();
    writeSampleParameters(session, "P.DI");
    ASSERT_TRUE(fs::exists(PathOf("P.PAR")));
  }

  // The other folder holds its sample and nothing more.
  void ExpectElsewhereUntouched() {
    std::ifstream in(elsewhere.path / "X.DI", std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    EXPECT_EQ(text.str(), ElsewhereSample);
    EXPECT_EQ(std::distance(fs::directory_iterator(elsewhere.path), {}), 1);
  }

  testing::TempFolder elsewhere;
};

// Before: the entry made `identify --par` read X.DI, a file its command line did not name (its
// failure came out as a warning).
TEST_F(ParameterFileNamesTest, IdentifyReadsOnlyTheFilesOfItsCommandLine) {
  std::ostringstream out, err;
  ASSERT_EQ(RunIdentifyCommand({PathOf("MIX.DI").string(), "--db", PathOf("GEN.DB").string(), "--par",
                                PathOf("P.PAR").string(), "--json"},
                               out, err),
            0)
      << err.str();
  // The phases of the mixture are found, from all of its lines.
  const std::string json = out.str();
  std::size_t found = 0;
  for (std::size_t at = 0; (at = json.find("\"wt_pct\"", at)) != std::string::npos; ++at) ++found;
  EXPECT_GE(found, 2u) << json;
  EXPECT_EQ(err.str(), "");
  ExpectElsewhereUntouched();
}

// Before: F5 took the entry as the sample's name, and the identification then read X.DI and wrote
// (and at Quit deleted) its working files in the other folder.
TEST_F(ParameterFileNamesTest, ReadingTheParameterFileKeepsTheSampleRead) {
  fs::copy_file(PathOf("P.PAR"), PathOf("MIX.PAR"));
  Keys("33MIX.DI<Enter>o<Enter>GEN.DB<Enter><F5><Esc>");
  EXPECT_FALSE(Run([&] { RunProgram(session); }));  // on the quantification screen
  EXPECT_EQ(session.state.slots[2].fileName, "MIX.DI");
  EXPECT_EQ(session.state.parameterTable[1].value, "MIX.DI");
  EXPECT_GT(session.state.foundPhases.n, 1);
  EXPECT_TRUE(fs::exists(PathOf("MIX.CAN")));
  Keys("4");
  EXPECT_TRUE(Run([&] { MainMenu(session); }));
  ExpectElsewhereUntouched();
}

}  // namespace
}  // namespace tolvar
