/*
 * Drives the save-plot dialogue with scripted keys and checks the screen, the bell and the file it
 * writes. SetUp provides a one-stroke, one-label picture and a sample name in slot 2, from which
 * the proposed file name is made. Keys queues the answers before Run starts the dialogue; Run
 * gives true when the dialogue has returned and false when it still waits for a key. The written
 * file is compared with HpglText for the same picture, so these tests cover the saving and not the
 * HP-GL itself.
 */
#include "plot/save_plot_file.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "frame/screen_fixture.h"
#include "platform/file_error_codes.h"
#include "plot/hpgl_plot.h"
#include "plot/plot_spaces.h"

namespace tolvar {
namespace {

class SavePlotFileTest : public testing::ScreenTest {
 protected:
  PlotPicture picture;

  void SetUp() override {
    console.SetGraphicsMode(true);
    StorePlotConstants(session.state);
    session.state.slots[2].fileName = "TEST.DI";
    picture.strokes.push_back({60, 45, 603, 45, 9, SolidPattern});
    picture.labels.push_back({21, 7, " 10.00", 6});
  }

  std::string Read(std::string_view name) const {
    std::ifstream in(PathOf(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  // Counts the folder's direct entries, so a leftover temporary or partial file shows up as well
  // as the plot.
  std::size_t FilesInFolder() const {
    return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(folder.path), {}));
  }
};

TEST_F(SavePlotFileTest, EnterTakesTheSampleNameWithThePlotExtension) {
  Keys("<Enter>");
  ASSERT_TRUE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Text(1, 1, 40), "To Save the Plot, Input your File Name: ");
  EXPECT_EQ(console.At(1, 1).fg, 2);
  // The prompt fills columns 1 to 40, so the proposal starts at 41; the match graph's prompt is
  // one character longer and its proposal starts at 42.
  EXPECT_EQ(Text(1, 41, 8), "TEST.HP4");
  EXPECT_EQ(Read("TEST.HP4"), HpglText(picture, 8, PlotSpaces{}));
  // The proposal only borrows the sample's name: the slot must keep its own extension.
  EXPECT_EQ(session.state.slots[2].fileName, "TEST.DI");
  EXPECT_EQ(session.state.lastFileError, 0);
  EXPECT_EQ(speaker.bells, 0);
}

TEST_F(SavePlotFileTest, TheMatchGraphAsksOnRow2AndProposesHp3) {
  // The expected text below is built with 2 as well, which shows that the pen count comes from the
  // session's parameters.
  session.state.parameters.plotterPens = 2;
  Keys("<Enter>");
  ASSERT_TRUE(Run([&] { SavePlotFile(session, MatchGraphPlotFile, picture); }));
  EXPECT_EQ(Text(2, 1, 41), "To Save the Plot, Input your File Name : ");
  EXPECT_EQ(Text(2, 42, 8), "TEST.HP3");
  EXPECT_EQ(Read("TEST.HP3"), HpglText(picture, 2, PlotSpaces{}));
}

TEST_F(SavePlotFileTest, ALaterSaveReplacesTheFile) {
  std::ofstream(PathOf("TEST.HP4")) << "old plot";
  Keys("<Enter>");
  ASSERT_TRUE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Read("TEST.HP4"), HpglText(picture, 8, PlotSpaces{}));
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SavePlotFileTest, ANameThatCannotBeCreatedIsReportedAndAskedAgain) {
  // The typed name replaces the proposal instead of being added to it. Its folder does not exist,
  // so the dialogue asks again and runs out of keys.
  Keys("NODIR/P.HP4<Enter>");
  EXPECT_FALSE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Text(23, 14, 14), "Path not found");
  EXPECT_EQ(console.At(23, 14).fg, 14);
  EXPECT_EQ(Text(1, 41, 8), "TEST.HP4");  // the prompt again, with the proposal
  EXPECT_EQ(speaker.bells, 1);

  Keys("NODIR/P.HP4<Enter><Enter>");
  ASSERT_TRUE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_TRUE(std::filesystem::exists(PathOf("TEST.HP4")));
  EXPECT_EQ(FilesInFolder(), 1u);
}

TEST_F(SavePlotFileTest, WithoutASampleNameTheProposalIsTheBareExtension) {
  session.state.slots[2].fileName.clear();
  Keys("<Enter>");
  EXPECT_FALSE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Text(1, 41, 5), ".HP4 ");
  EXPECT_EQ(Text(23, 14, 13), "Bad file name");
  // The first Enter accepts the bare extension and is refused; the name typed at the second prompt
  // is then saved.
  Keys("<Enter>PLOT.HP4<Enter>");
  ASSERT_TRUE(Run([&] { SavePlotFile(session, EditDiffractPlotFile, picture); }));
  EXPECT_TRUE(std::filesystem::exists(PathOf("PLOT.HP4")));
}

// Files whose every write fails as if the disk were full.
class FullFiles : public Files {
 public:
  using Files::Files;
  // A nonzero code means failure; it is returned without writing anything.
  int OnWrite(std::FILE*, std::string_view) override { return file_error::DiskFull; }
};

TEST_F(SavePlotFileTest, AFailedWriteIsShownUntilAKeyAndLeavesNoFile) {
  FullFiles full(folder.path.string());
  // This session shares the fixture's screen and keys but has a state of its own, so the sample
  // name must be set again.
  Session s{console, keyboard, clock, speaker, full, {}};
  s.state.slots[2].fileName = "TEST.DI";
  Keys("<Enter>");
  EXPECT_FALSE(Run([&] { SavePlotFile(s, EditDiffractPlotFile, picture); }));  // waits on the message
  EXPECT_EQ(Text(23, 14, 9), "Disk full");
  EXPECT_EQ(FilesInFolder(), 0u);

  std::ofstream(PathOf("TEST.HP4")) << "old plot";
  // Enter takes the name and x dismisses the message. The dialogue then returns, whereas a name
  // that cannot be created leads back to the prompt.
  Keys("<Enter>x");
  EXPECT_TRUE(Run([&] { SavePlotFile(s, EditDiffractPlotFile, picture); }));
  EXPECT_EQ(Read("TEST.HP4"), "old plot");  // never half-written
  EXPECT_EQ(FilesInFolder(), 1u);
}

}  // namespace
}  // namespace tolvar
