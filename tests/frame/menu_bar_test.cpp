/*
 * Draws the sample and standards menu screens into a memory console and reads the cells back, then
 * drives the bar on row 25 with scripted keys. The layout and mark tests only draw: they fill in
 * the session first, because the marks and names are picked up while the screen is drawn. The key
 * tests go through one helper that draws, queues the script and runs the bar until it returns or
 * the keys run out. The console keeps its last state either way, so the highlight test can look at
 * it afterwards.
 */
#include "frame/menu_bar.h"

#include "screen_fixture.h"

namespace tolvar {
namespace {

class MenuBarTest : public testing::ScreenTest {
 protected:
  // The index the bar returns for a key script, and the highlighted cell's colour checked on the way.
  int Choose(MenuKind menu, std::string_view script) {
    DrawMenuScreen(session, menu);
    Keys(script);
    // Stays -1 when the script runs out before the bar returns, since Run catches ScriptEnded
    // before the assignment is made. That keeps an unfinished choice apart from 0, the result of
    // Esc.
    int choice = -1;
    Run([&] { choice = RunMenuBar(session, menu); });
    return choice;
  }
  // Looks at one cell only, so checking a whole label takes a second column: "(i-s) Correction"
  // has 16 characters and covers columns 30 to 45.
  bool Highlighted(int col) const { return console.At(25, col).fg == 31 && console.At(25, col).bg == 4; }
};

TEST_F(MenuBarTest, SampleScreenLayout) {
  DrawMenuScreen(session, MenuKind::Sample);
  EXPECT_EQ(Text(16, 30, 23), "Sample Data Manuplation");
  EXPECT_EQ(console.At(16, 30).fg, 12);
  EXPECT_EQ(console.At(16, 30).bg, 1);
  for (int row = 15; row <= 23; ++row) EXPECT_EQ(console.At(row, 80).bg, 1) << row;
  // The panel ends at row 23; row 24 stays black between it and the bar.
  EXPECT_EQ(console.At(24, 1).bg, 0);
  const std::pair<int, const char*> labels[] = {{1, "Input/Read"}, {14, "Edit/Diffract"}, {30, "(i-s) Correction"},
                                                {49, "Normlise"},    {60, "Save"},          {67, "Print"},
                                                {75, "Quit"}};
  for (auto [col, label] : labels) {
    EXPECT_EQ(Text(25, col, static_cast<int>(std::string_view(label).size())), label);
    EXPECT_EQ(console.At(25, col).bg, 1);
  }
}

TEST_F(MenuBarTest, StandardsScreenLayout) {
  DrawMenuScreen(session, MenuKind::Standards);
  EXPECT_EQ(Text(16, 25, 33), " Standards Data-Base Manuplation ");
  EXPECT_EQ(console.At(20, 40).bg, 3);
  EXPECT_EQ(Text(25, 41, 14), "save As sample");
  EXPECT_EQ(Text(25, 77, 4), "Quit");
}

TEST_F(MenuBarTest, MarksShowTheirWordsAndNames) {
  SessionState& st = session.state;
  st.inputMark = st.normaliseMark = st.saveMark = st.printMark = st.correctionMark = true;
  st.menuSampleName = "TEST.DI";
  st.savedFileName = "TEST.DI1";
  st.corFileName = "TEST.COR";
  st.appliedMark = "y";
  DrawMenuScreen(session, MenuKind::Sample);
  EXPECT_EQ(Text(19, 1, 10), "Input/Read");
  EXPECT_EQ(console.At(19, 1).fg, 5);
  EXPECT_EQ(console.At(19, 1).bg, 15);
  EXPECT_EQ(Text(21, 1, 7), "TEST.DI");
  EXPECT_EQ(console.At(21, 1).fg, 15);
  EXPECT_EQ(console.At(21, 1).bg, 5);
  EXPECT_EQ(Text(19, 30, 15), "(i-s) Corrected");
  EXPECT_EQ(Text(21, 33, 8), "TEST.COR");
  EXPECT_EQ(Text(19, 49, 9), "Normlised");
  EXPECT_EQ(Text(19, 60, 5), "Saved");
  EXPECT_EQ(Text(21, 58, 8), "TEST.DI1");
  EXPECT_EQ(Text(19, 66, 7), "Printed");
}

TEST_F(MenuBarTest, StandardsMarksShowThePhaseAndFiles) {
  SessionState& st = session.state;
  st.phaseMark = st.normaliseMark = st.saveMark = st.printMark = true;
  // On this screen the name under the phase mark comes from slot 2, not from menuSampleName as on
  // the sample screen.
  st.slots[2].id = "06-0710";
  st.savedFileName = "06-0710.DI";
  st.printFileName = "06-0710.PRN";
  DrawMenuScreen(session, MenuKind::Standards);
  EXPECT_EQ(Text(19, 13, 10), "Read phase");
  EXPECT_EQ(Text(21, 13, 7), "06-0710");
  EXPECT_EQ(Text(19, 41, 14), "Save as sample");
  EXPECT_EQ(Text(21, 41, 10), "06-0710.DI");
  EXPECT_EQ(Text(19, 58, 7), "Printed");
  EXPECT_EQ(Text(21, 58, 11), "06-0710.PRN");
  // normaliseMark is worded by the menu: "Simulted" here, "Normlised" on the sample screen.
  EXPECT_EQ(Text(19, 66, 8), "Simulted");
  EXPECT_EQ(console.At(19, 1).bg, 3);  // no data-Base mark
}

TEST_F(MenuBarTest, KeysChooseItems) {
  struct Case {
    MenuKind menu;
    const char* script;
    int choice;
  };
  // Items count from 1 and the arrows wrap: two Lefts go from 1 to 7 and then 6, and seven Rights
  // come back to 1. Each script ends with the key that makes the bar return, so no key is left
  // over for the next case.
  const Case cases[] = {
      {MenuKind::Sample, "<Enter>", 1},
      {MenuKind::Sample, "<Esc>", 0},
      {MenuKind::Sample, "e<Enter>", 2},
      {MenuKind::Sample, "D<Enter>", 2},
      {MenuKind::Sample, "r<Enter>", 1},
      {MenuKind::Sample, "<Left><Enter>", 7},
      {MenuKind::Sample, "<Right><Right><Right><Right><Right><Right><Right><Enter>", 1},
      {MenuKind::Sample, "s<Esc><Enter>", 1},   // Esc after a letter only resets the highlight
      {MenuKind::Sample, "s<Esc><Esc>", 0},     // and a second Esc leaves
      {MenuKind::Sample, "p9<Enter>", 1},       // any other key resets to item 1
      {MenuKind::Standards, "R<Enter>", 2},
      {MenuKind::Standards, "b<Enter>", 1},
      {MenuKind::Standards, "a<Enter>", 4},
      {MenuKind::Standards, "S<Enter>", 6},
      {MenuKind::Standards, "<Left><Left><Enter>", 6},
  };
  for (const Case& c : cases) EXPECT_EQ(Choose(c.menu, c.script), c.choice) << c.script;
}

TEST_F(MenuBarTest, HighlightFollowsTheSelection) {
  // With no keys the bar shows its starting highlight and the script ends at the first wait.
  Choose(MenuKind::Sample, "");
  EXPECT_TRUE(Highlighted(1));
  Choose(MenuKind::Sample, "<Left>");
  EXPECT_TRUE(Highlighted(75));
  EXPECT_FALSE(Highlighted(1));
  EXPECT_EQ(console.At(25, 1).bg, 1);
  Choose(MenuKind::Sample, "c");
  EXPECT_TRUE(Highlighted(30));
  EXPECT_TRUE(Highlighted(45));  // the whole label
  Choose(MenuKind::Sample, "c<Home>");
  EXPECT_TRUE(Highlighted(1));
  EXPECT_FALSE(Highlighted(30));
}

}  // namespace
}  // namespace tolvar
