// The files the user named are kept: a sample named like a working file, a name proposed from the
// sample's that is the sample itself, an existing file named for a typed sample.
#include <filesystem>
#include <string>

#include "plot/save_plot_file.h"
#include "program/main_menu.h"
#include "sample/input_data_procedure.h"
#include "sample/sample_task.h"
#include "sample_fixture.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::ScreenTest;
using testing::ThreeLineSample;
using testing::WriteFile;

constexpr const char* InputQuestion = " It is an input file: replace it (Y/N) ? ";
constexpr const char* ExistsQuestion = " File already exists: replace it (Y/N) ? ";

class UserFilesTest : public ScreenTest {
 protected:
  // The sample menu until the keys run out.
  void RunMenu(const std::string& keys) {
    Keys(keys);
    EXPECT_FALSE(Run([&] { SampleTask(session); }));
  }
  // Input/Read of `name` from the sample menu, leaving the parameters screen with Esc.
  static std::string InputRead(const std::string& name) { return "<Enter>" + name + "<Enter>o<Enter><Esc>"; }
  bool Exists(const std::string& name) const { return std::filesystem::exists(PathOf(name)); }
  SessionState& St() { return session.state; }
};

// Before: "KEEP.DB1" was deleted as soon as it was read (as the sample's old candidates), and Quit
// deleted "KEEP.CAN" after reading it.
TEST_F(UserFilesTest, ASampleNamedLikeAWorkingFileSurvivesReadingAndQuit) {
  for (const std::string name : {"KEEP.DB1", "KEEP.CAN"}) {
    SCOPED_TRACE(name);
    WriteFile(*this, name, ThreeLineSample);
    RunMenu(InputRead(name));
    EXPECT_EQ(St().slots[2].Count(), 3);
    EXPECT_EQ(FileText(*this, name), ThreeLineSample);
    Quit(session);
    EXPECT_EQ(FileText(*this, name), ThreeLineSample);
  }
}

// Before: Print proposed "LIST.PRN" for a sample called "LIST.PRN" and Enter wrote the listing over it.
// (A script that runs out ends the menu, so each run below starts again from the sample menu.)
TEST_F(UserFilesTest, ANameProposedFromTheSampleThatIsTheSampleIsAskedAbout) {
  WriteFile(*this, "LIST.PRN", ThreeLineSample);
  RunMenu(InputRead("list.prn") + "p<Enter><Enter>");
  EXPECT_EQ(Text(23, 14, 41), InputQuestion);
  EXPECT_EQ(console.At(23, 14).fg, 14);
  EXPECT_EQ(console.At(23, 14).bg, 4);

  // Esc keeps the sample and the name is asked again; another name is written.
  RunMenu("p<Enter><Enter><Esc>");
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  EXPECT_EQ(Text(10, 49, 8), "LIST.PRN");  // the proposal again, in its field
  EXPECT_EQ(console.CursorRow(), 10);
  RunMenu("p<Enter><Enter><Esc>other.prn<Enter>");
  EXPECT_EQ(FileText(*this, "LIST.PRN"), ThreeLineSample);
  EXPECT_TRUE(Exists("other.prn"));

  // Y replaces it: the user said so.
  RunMenu("p<Enter><Enter>y");
  EXPECT_NE(FileText(*this, "LIST.PRN"), ThreeLineSample);
}

TEST_F(UserFilesTest, PlotFilesAndTheParameterFileProposedFromTheSampleAskToo) {
  WriteFile(*this, "S.PAR", ThreeLineSample);
  WriteFile(*this, "S.HP4", ThreeLineSample);
  // F6 on the parameters screen writes the parameters to "S.PAR": the sample itself.
  RunMenu("<Enter>s.par<Enter>o<Enter><F6>");
  EXPECT_EQ(Text(23, 14, 41), InputQuestion);
  RunMenu("<Enter>s.par<Enter>o<Enter><F6><Esc><Esc>");
  EXPECT_EQ(FileText(*this, "S.PAR"), ThreeLineSample);

  // A sample read as "S.HP4" is asked about before the plot goes over it.
  RunMenu(InputRead("s.hp4"));
  console.SetGraphicsMode(true);
  PlotPicture picture;
  Keys("<Enter>n");
  EXPECT_FALSE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Text(1, 41, 5), "S.HP4");  // asked again
  EXPECT_EQ(FileText(*this, "S.HP4"), ThreeLineSample);
}

// Before: naming an existing file and answering N replaced it with the typed lines, unasked.
TEST_F(UserFilesTest, ANewSampleUnderTheNameOfAnExistingFileIsAskedAbout) {
  WriteFile(*this, "VICTIM.DI", ThreeLineSample);
  Keys("victim.di<Enter>n<Enter>");
  EXPECT_FALSE(Run([&] { InputDataProcedure(session, 2, 2); }));
  EXPECT_EQ(Text(23, 14, 41), ExistsQuestion);
  EXPECT_EQ(console.At(23, 14).bg, 4);

  // Esc keeps the old file: the name is asked again.
  Keys("victim.di<Enter>n<Enter><Esc>");
  EXPECT_FALSE(Run([&] { InputDataProcedure(session, 2, 2); }));
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  EXPECT_EQ(console.CursorRow(), 5);
  EXPECT_EQ(console.CursorCol(), 15);

  // Through the sample menu: Esc, then another name, leaves the old file as it was.
  const std::string typed = "S1<Enter>Typed<Enter>si<Enter>1.5406<Enter>0<Enter>4<Enter>3.342<Enter>100<Enter><Esc>";
  RunMenu("<Enter>victim.di<Enter>n<Enter><Esc>new.di<Enter>n<Enter>1<Enter>" + typed);
  EXPECT_EQ(FileText(*this, "VICTIM.DI"), ThreeLineSample);
  EXPECT_TRUE(Exists("NEW.DI"));

  // Y replaces it.
  RunMenu("<Enter>victim.di<Enter>n<Enter>y1<Enter>" + typed);
  EXPECT_EQ(FileText(*this, "VICTIM.DI").substr(0, 4), "S1\r\n");
}

// Before: F7 with a missing file emptied the sample while the band still showed "Input/Read" and
// the old name, and Normlise and Save then did nothing without a word.
TEST_F(UserFilesTest, F7WithAMissingFileClearsTheBandsMarkAndName) {
  WriteFile(*this, "TEST.DI", ThreeLineSample);
  RunMenu("<Enter>test.di<Enter>o<Enter>missing.di<F7><Esc>");
  EXPECT_EQ(St().slots[2].Count(), 0);
  EXPECT_FALSE(St().inputMark);
  EXPECT_EQ(St().menuSampleName, "");
  EXPECT_EQ(Text(19, 1, 10), std::string(10, ' '));
  EXPECT_EQ(Text(21, 1, 10), std::string(10, ' '));

  // A sample that F7 does read is the one the band names.
  WriteFile(*this, "OTHER.DI", ThreeLineSample);
  RunMenu("<Enter>test.di<Enter>o<Enter>OTHER.DI<F7><Esc>");
  EXPECT_TRUE(St().inputMark);
  EXPECT_EQ(Text(19, 1, 10), "Input/Read");
  EXPECT_EQ(Text(21, 1, 9), "OTHER.DI ");
}

}  // namespace
}  // namespace tolvar
