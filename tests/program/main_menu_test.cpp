/*
 * Plays keys into the main menu and checks the painted screen, the session state and the working
 * files on disk. RunProgram is the full start, which also makes TOLVAR.CON, while MainMenu enters
 * the menu directly with the session as it stands. Run gives false when the program still waits
 * for a key after the queued ones, which is how a test stops at a menu to look at it. Screen and
 * state last across runs within a test, so later checks may build on earlier ones.
 */
#include "program/main_menu.h"

#include <fstream>

#include "frame/candidate_capacity.h"
#include "frame/screen_fixture.h"
#include "frame/title.h"
#include "platform/file_error_codes.h"

namespace tolvar {
namespace {

using testing::ScreenTest;

TEST(CandidateCapacity, SinglePrecisionQuotientFallsShortOfExactProducts) {
  struct Case {
    float p;
    double bytes;
    int top;
  };
  // 400000 and 350000 bytes give 159 and 139, each one under a round 160 and 140, so a change in
  // rounding or precision shows up here. A p of 0 must still give 1.
  const Case cases[] = {{40, 400000, 159}, {40, 350000, 139}, {40, FreeMemoryBytes, 262}, {0, 400000, 1}};
  for (const Case& c : cases) EXPECT_EQ(CandidateStoreTop(c.p, c.bytes), c.top) << c.p << " " << c.bytes;
}

class MainMenuTest : public ScreenTest {
 protected:
  // The single byte does not matter: the tests ask only whether the file still exists.
  void Touch(const char* name) { std::ofstream(PathOf(name)) << "x"; }
};

TEST_F(MainMenuTest, DrawsTitleAndMenuInTheirColours) {
  Keys("");
  EXPECT_FALSE(Run([&] { RunProgram(session); }));
  EXPECT_EQ(console.RowText(1), TitleText);
  EXPECT_EQ(console.At(1, 1).fg, 10);
  EXPECT_EQ(console.At(1, 1).bg, 12);
  EXPECT_EQ(Text(9, 15, 48), " TOLVAR program can preform the following tasks:");
  EXPECT_EQ(console.At(9, 15).bg, 3);
  const char* items[] = {"    1- Sample Data Manuplation.", "    2- Standards Data-Base Manuplation.",
                         "    3- Identification and Quantification.", "    4- Quit."};
  for (int i = 0; i < 4; ++i) {
    std::string padded = items[i];
    // Items are painted 48 wide from column 15, so column 62 is the last in the menu's colour and
    // 63 is already background.
    padded.resize(48, ' ');
    EXPECT_EQ(Text(11 + i, 15, 48), padded);
    EXPECT_EQ(console.At(11 + i, 62).bg, 3);  // the padding is painted too
    EXPECT_EQ(console.At(11 + i, 63).bg, 0);
  }
  EXPECT_EQ(Text(15, 15, 48), "Input value corresponding to your choice task : ");
  EXPECT_EQ(console.At(15, 15).bg, 5);
  // One less than the 262 that the table above expects for FreeMemoryBytes with p = 40.
  EXPECT_EQ(session.state.CandidateCapacity, 261);
}

TEST_F(MainMenuTest, OtherKeysEchoTheirValueAndAskAgain) {
  Keys("9");
  Run([&] { RunProgram(session); });
  EXPECT_EQ(Text(15, 63, 3), " 9 ");
  EXPECT_EQ(console.CursorRow(), 15);
  // The prompt covers columns 15 to 62, so a cursor at 63 means it was written after the echo,
  // which would have left it further right.
  EXPECT_EQ(console.CursorCol(), 63);  // the prompt was written again
  EXPECT_TRUE(std::filesystem::exists(PathOf("TOLVAR.CON")));

  // Keys that are not digits count as 0, and 0 is stored as the choice too.
  Keys("x<Up>");
  Run([&] { MainMenu(session); });
  EXPECT_EQ(Text(15, 63, 3), " 0 ");
  EXPECT_EQ(session.state.taskChoice, 0);
}

TEST_F(MainMenuTest, QuitDeletesTheWorkingFilesOfTheSample) {
  for (const char* name : {"TOLVAR.CON", "ZDATA.BIN", "ABC.CAN", "ABC.DB1", "ABC.DI"}) Touch(name);
  // The sample's name supplies the stem ABC for the .CAN and .DB1 files to delete; ABC.DI itself
  // is the user's data and must survive.
  session.state.slots[2].fileName = "ABC.DI";
  Keys("4");
  EXPECT_TRUE(Run([&] { RunProgram(session); }));
  for (const char* name : {"TOLVAR.CON", "ZDATA.BIN", "ABC.CAN", "ABC.DB1"})
    EXPECT_FALSE(std::filesystem::exists(PathOf(name))) << name;
  EXPECT_TRUE(std::filesystem::exists(PathOf("ABC.DI")));
  EXPECT_EQ(session.state.slots[2].fileName, "ABC.DI");
  // Quitting leaves a blank screen in colour 15 on 0, not the menu's colours.
  EXPECT_EQ(console.ScreenText(), std::string(24, '\n'));
  EXPECT_EQ(console.Foreground(), 15);
  EXPECT_EQ(console.Background(), 0);
}

TEST_F(MainMenuTest, QuitWithNoWorkingFilesSaysNothing) {
  Keys("4");
  EXPECT_TRUE(Run([&] { RunProgram(session); }));
  // Deleting a file that is not there must neither ring the bell nor leave an error code.
  EXPECT_EQ(speaker.bells, 0);
  EXPECT_EQ(session.state.lastFileError, 0);
}

TEST_F(MainMenuTest, IdentificationTypeMenuUnderTheMainMenu) {
  Keys("3");
  Run([&] { RunProgram(session); });
  EXPECT_EQ(Text(15, 63, 3), " 3 ");
  EXPECT_EQ(Text(17, 8, 61), "    Type of Identification and Quantification procedures :   ");
  EXPECT_EQ(console.At(17, 8).bg, 1);
  EXPECT_EQ(Text(21, 8, 61), "    3- Fully-Automatic Identification and Quantification.    ");
  EXPECT_EQ(Text(23, 8, 61), "Input value corresponding to your choice ( I-Q ) procedure : ");
  EXPECT_EQ(console.At(23, 8).bg, 4);
  EXPECT_EQ(console.At(11, 15).bg, 3);  // the main menu stays above it

  Keys("37");  // not offered: asked again, not echoed
  Run([&] { MainMenu(session); });
  EXPECT_EQ(console.CursorRow(), 23);
  // The prompt is 61 wide from column 8, so the cursor waits at 8 + 61 = 69.
  EXPECT_EQ(console.CursorCol(), 69);
}

// A folder in which no file can be made: every file written whole is refused as locked.
class LockedFolder : public Files {
 public:
  using Files::Files;
  // Refuses at the commit step with an error code, so the program must carry on without its file.
  int OnCommit(const std::string&, const std::string&) override { return file_error::PermissionDenied; }
};

// There "TOLVAR.CON" cannot be emptied: the message on row 23 moves neither menu.
TEST_F(MainMenuTest, AFolderWhereNoFileCanBeMadeLeavesTheMenusInPlace) {
  LockedFolder locked(folder.path.string());
  Session s{console, keyboard, clock, speaker, locked, {}};
  for (const char* key : {"9", "3"}) {
    Keys(key);
    EXPECT_FALSE(Run([&] { RunProgram(s); }));
    EXPECT_EQ(console.RowText(1), TitleText) << key;
    EXPECT_EQ(Text(9, 15, 48), " TOLVAR program can preform the following tasks:") << key;
    EXPECT_EQ(Text(15, 63, 3), std::string(" ") + key + " ") << key;
  }
  // The screen still shows the last pass, key 3, whose prompt must stand on row 23 in place of the
  // error message.
  EXPECT_EQ(Text(17, 8, 61), "    Type of Identification and Quantification procedures :   ");
  EXPECT_EQ(Text(23, 8, 61), "Input value corresponding to your choice ( I-Q ) procedure : ");
}

TEST_F(MainMenuTest, ProceduresOpenTheWorkingFile) {
  for (const char* key : {"1", "2", "3"}) {
    // Removed on each pass, so that finding it afterwards proves this procedure made it.
    std::filesystem::remove(PathOf("ZDATA.BIN"));
    Keys(std::string("3") + key);
    Run([&] { RunProgram(session); });
    EXPECT_EQ(session.state.procedureChoice, key[0] - '0');
    EXPECT_TRUE(std::filesystem::exists(PathOf("ZDATA.BIN"))) << key;
  }
  Keys("34");
  Run([&] { MainMenu(session); });
  EXPECT_EQ(Text(15, 63, 3), "   ");  // back to a fresh main menu
}

TEST_F(MainMenuTest, StandardsTaskEmptiesEverySlot) {
  session.state.slots[2].fileName = "ABC.DI";
  session.state.slots[2].count = 5;
  session.state.slots[7].id = "X";
  // Task 2 is opened and left with Esc, then 1 opens the sample menu, where the emptied slots can
  // be seen.
  Keys("2<Esc>1");
  Run([&] { RunProgram(session); });
  EXPECT_EQ(session.state.slots[2].count, 0);
  EXPECT_EQ(session.state.slots[2].fileName, "");
  EXPECT_EQ(session.state.slots[7].id, "");
  // The sample menu then shows no Input/Read mark.
  EXPECT_EQ(Text(16, 30, 23), "Sample Data Manuplation");
  EXPECT_EQ(console.At(19, 1).bg, 1);
}

TEST_F(MainMenuTest, TheMainMenuPutsTheDefaultParametersBack) {
  Keys("");
  Run([&] { RunProgram(session); });
  session.state.parameters.dErrorWindow = 0.5f;
  session.state.parametersAdapted = true;
  // MainMenu is called directly, so the reset is shown to happen on entering the menu and not only
  // at program start.
  Run([&] { MainMenu(session); });
  EXPECT_FLOAT_EQ(session.state.parameters.dErrorWindow, 0.025f);
  EXPECT_FALSE(session.state.parametersAdapted);
}

}  // namespace
}  // namespace tolvar
