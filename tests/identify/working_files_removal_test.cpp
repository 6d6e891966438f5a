// The working files of an identification against the files the user named: which go at the end
// of the run, and which are never touched.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "frame/screen_fixture.h"
#include "frame/start_up.h"
#include "identify/generated_mixture.h"
#include "program/main_menu.h"

namespace tolvar {
namespace {

namespace fs = std::filesystem;

// A generated data base of 300 phases and a sample mixing three of them, identified through the
// menus with the fully automatic procedure.
class WorkingFilesRemovalTest : public testing::ScreenTest {
 protected:
  void SetUp() override {
    StartUp(session);
    std::string error;
    ASSERT_FALSE(testing::WriteGeneratedMixture(session, 300, {40, 150, 260}, {50, 30, 20}, error).empty()) << error;
  }

  std::string Content(const std::string& name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }
  void Copy(const std::string& from, const std::string& to) { fs::copy_file(PathOf(from), PathOf(to)); }
  bool Exists(const std::string& name) const { return fs::exists(PathOf(name)); }

  // Keys of a fully automatic identification of `sample` in `database`, from the main menu to the
  // held final screen of the run (a keyboard poll on the way takes the Esc); BackToMainMenu's keys
  // then end that screen and the quantification screen.
  static std::string Identify(const std::string& sample, const std::string& database) {
    return "33" + sample + "<Enter>o<Enter>" + database + "<Enter><Esc>";
  }
  static constexpr const char* BackToMainMenu = "<Esc><Esc>";
};

// Before: the ".CAN" listing was written over the sample and Quit deleted it, and a sample called
// "X.DB1" was deleted as the old candidate data base as soon as it was read.
TEST_F(WorkingFilesRemovalTest, ASampleNamedLikeAWorkingFileIsNeverWrittenOrDeleted) {
  struct Case {
    const char* sample;
    const char* otherWorkingFile;  // made and removed as usual
  };
  for (const Case& c : {Case{"KEEP.CAN", "KEEP.DB1"}, Case{"KEEP2.DB1", "KEEP2.CAN"}}) {
    SCOPED_TRACE(c.sample);
    Copy("MIX.DI", c.sample);
    const std::string before = Content(c.sample);
    Keys(Identify(c.sample, "GEN.DB"));
    EXPECT_FALSE(Run([&] { RunProgram(session); }));  // on the held final screen
    EXPECT_GT(session.state.foundPhases.n, 0);
    EXPECT_EQ(Content(c.sample), before);
    EXPECT_TRUE(Exists(c.otherWorkingFile));
    Keys("4");  // a fresh main menu, as after the procedure
    EXPECT_TRUE(Run([&] { MainMenu(session); }));
    EXPECT_EQ(Content(c.sample), before);
    EXPECT_FALSE(Exists(c.otherWorkingFile));
  }
}

// A candidate data base of an earlier run chosen as the standards data base is read, not emptied
// or deleted as the sample's old candidates.
TEST_F(WorkingFilesRemovalTest, ADataBaseNamedLikeTheSamplesWorkingFileIsKept) {
  Copy("GEN.DB", "MIX.DB1");
  const std::string before = Content("MIX.DB1");
  Keys(Identify("MIX.DI", "MIX.DB1"));
  EXPECT_FALSE(Run([&] { RunProgram(session); }));  // on the held final screen
  EXPECT_EQ(session.state.phasesSearched, 300);
  EXPECT_GT(session.state.foundPhases.n, 0);
  EXPECT_EQ(Content("MIX.DB1"), before);
  Keys("4");
  EXPECT_TRUE(Run([&] { MainMenu(session); }));
  ASSERT_TRUE(Exists("MIX.DB1"));
  EXPECT_EQ(Content("MIX.DB1"), before);
  EXPECT_FALSE(Exists("MIX.CAN"));
}

// Before: only the working files of the sample identified last went at Quit.
TEST_F(WorkingFilesRemovalTest, QuitRemovesTheWorkingFilesOfEverySampleOfTheRun) {
  Copy("MIX.DI", "OTHER.DI");
  Keys(Identify("MIX.DI", "GEN.DB") + BackToMainMenu);
  EXPECT_FALSE(Run([&] { RunProgram(session); }));
  ASSERT_TRUE(Exists("MIX.CAN") && Exists("MIX.DB1"));
  Keys(Identify("OTHER.DI", "GEN.DB") + BackToMainMenu);
  EXPECT_FALSE(Run([&] { MainMenu(session); }));
  ASSERT_TRUE(Exists("OTHER.CAN") && Exists("OTHER.DB1"));
  Keys("4");
  EXPECT_TRUE(Run([&] { MainMenu(session); }));
  for (const char* name : {"MIX.CAN", "MIX.DB1", "OTHER.CAN", "OTHER.DB1", "ZDATA.BIN", "TOLVAR.CON"})
    EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : {"MIX.DI", "OTHER.DI", "GEN.DB"}) EXPECT_TRUE(Exists(name)) << name;
}

// Before: a key script that ran out left every working file behind (only Quit removed them).
TEST_F(WorkingFilesRemovalTest, AKeyScriptThatEndsWithoutQuitRemovesTheWorkingFiles) {
  Keys(Identify("MIX.DI", "GEN.DB"));
  RunProgramOnScript(session);
  for (const char* name : {"MIX.CAN", "MIX.DB1", "ZDATA.BIN", "TOLVAR.CON"}) EXPECT_FALSE(Exists(name)) << name;
  for (const char* name : {"MIX.DI", "GEN.DB"}) EXPECT_TRUE(Exists(name)) << name;
  // The screen stays as the keys left it: the held final screen of the run, not a cleared one.
  EXPECT_NE(console.ScreenText(), std::string(24, '\n'));
  EXPECT_NE(console.ScreenText().find("The problem of S-M-I handled"), std::string::npos) << console.ScreenText();
}

}  // namespace
}  // namespace tolvar
