/*
 * Drives the sample menu with scripted keys and checks what it leaves on the screen, in the
 * session state and in the rig's folder. Slot 2 holds the current sample, slot 7 the copy as read
 * and slot 1 the copy written by Save. A script that runs out ends the menu, so several tests run
 * a short script to look at a prompt and then a longer one from the menu again to finish the
 * action. The session state lives on between such runs of one test.
 */
#include "sample/sample_task.h"

#include <filesystem>
#include <string>

#include "files/sample_file.h"
#include "platform/file_error_codes.h"
#include "sample_fixture.h"

namespace tolvar {
namespace {

using testing::FileText;
using testing::PutSample;
using testing::ScreenTest;
using testing::ThreeLineSample;
using testing::WriteFile;

class SampleTaskTest : public ScreenTest {
 protected:
  // Runs the sample menu until the keys run out (the menu waits for the next choice).
  void RunMenu(const std::string& keys) {
    Keys(keys);
    // False means the keys ran out while SampleTask was still waiting; a menu that returns by
    // itself, as on q or Esc, gives true.
    EXPECT_FALSE(Run([&] { SampleTask(session); }));
  }
  // The lines go straight into slot 2 without a file or an Input/Read, so inputMark stays as it
  // was.
  void PutTestSample() { PutSample(session.state, 2, "TEST.DI", {{4.26f, 50}, {3.342f, 200}, {2.457f, 20}}); }
  SessionState& St() { return session.state; }
};

TEST_F(SampleTaskTest, InputReadReadsTheSampleAndStartsItsMarksAfresh) {
  WriteFile(*this, "TEST.DI", ThreeLineSample);
  // Each value set here differs from what a fresh read must leave, so one that the read forgot to
  // reset would show.
  St().normaliseMark = St().saveMark = St().printMark = St().correctionMark = St().phaseMark = true;
  St().parametersAdapted = true;
  St().plotUnit = 2;
  St().corFileName = "OLD.COR";
  St().savedFileName = "OLD.DI1";
  St().appliedMark = "Y";
  RunMenu("<Enter>test.di<Enter>o<Enter><Esc>");  // <Esc> leaves the parameters screen

  EXPECT_TRUE(St().inputMark);
  EXPECT_FALSE(St().normaliseMark || St().saveMark || St().printMark || St().correctionMark || St().phaseMark);
  EXPECT_EQ(St().appliedMark, "N");
  EXPECT_EQ(St().menuSampleName, "TEST.DI");
  EXPECT_EQ(St().corFileName, "");
  EXPECT_EQ(St().savedFileName, "");
  EXPECT_EQ(St().plotUnit, 1);
  EXPECT_EQ(St().slots[2].id, "E6-1-15");
  EXPECT_EQ(St().slots[7].count, 3);  // the copy as read
  EXPECT_EQ(St().slots[7].lines[3].d, 2.457f);
  // The menu is back with the sample's mark and name.
  EXPECT_EQ(Text(19, 1, 10), "Input/Read");
  EXPECT_EQ(Text(21, 1, 8), "TEST.DI ");
  EXPECT_EQ(Text(19, 30, 15), std::string(15, ' '));
  EXPECT_FALSE(std::filesystem::exists(PathOf("TEST.DB1")));
}

// A read that ends early keeps its lines, and its message is seen before the parameters screen.
TEST_F(SampleTaskTest, InputReadHoldsAReadErrorUntilAKey) {
  // The first file announces 5 lines but holds three pairs, so the read runs past the end with 3
  // kept. The second is a sound file of 3 lines, more than a MaxLines of 2 allows, so 2 are kept.
  const struct {
    const char* file;
    int maxLines;
    const char* message;
    int kept;
  } cases[] = {
      {"E6\r\nSI\r\nShort\r\n5, 1.5406, 0\r\n4.26, 50, 3.342, 200\r\n2.457, 20\r\n", 140, "Input past end of file", 3},
      {ThreeLineSample.c_str(), 2, "File formatt is incorrect", 2},
  };
  for (const auto& c : cases) {
    WriteFile(*this, "TEST.DI", c.file);
    St().MaxLines = c.maxLines;
    RunMenu("<Enter>test.di<Enter>o<Enter>");
    EXPECT_EQ(Seen(23, 14, static_cast<int>(std::string_view(c.message).size())), c.message) << c.message;
    // The input screen's title is still there, so the message waits before the parameters screen
    // is drawn.
    EXPECT_EQ(Seen(2, 29, 24), "  Input Data Procedure  ") << c.message;
    RunMenu("<Enter>test.di<Enter>o<Enter> <Esc>");  // a key after the message; out of the parameters
    EXPECT_EQ(St().slots[7].count, static_cast<float>(c.kept)) << c.message;
    EXPECT_EQ(Text(19, 1, 10), "Input/Read") << c.message;
  }
}

TEST_F(SampleTaskTest, ATypedSampleIsWrittenToTheFileNamedForIt) {
  // The answers come as id, title, elements, but the file has the elements before the title and in
  // capitals. The 2 is the number of lines asked for and heads the third row; the 4 typed after
  // the 0 does not reach the file.
  RunMenu("<Enter>new.di<Enter>n<Enter>2<Enter>"
          "S1<Enter>Typed<Enter>si<Enter>1.5406<Enter>0<Enter>4<Enter>3.342<Enter>100<Enter>2.457<Enter>20<Enter>"
          "<Esc>");
  ASSERT_TRUE(std::filesystem::exists(PathOf("NEW.DI")));
  EXPECT_EQ(FileText(*this, "NEW.DI"), "S1\r\nSI\r\nTyped\r\n 2 , 1.5406 , 0 \r\n 3.342 , 100 , 2.457 , 20 \r\n");
  EXPECT_EQ(St().menuSampleName, "NEW.DI");
  EXPECT_EQ(St().slots[2].status, "N");
}

TEST_F(SampleTaskTest, NormliseScalesTheSampleEvenAfterAnEarlierFileError) {
  PutTestSample();
  // NormaliseSlots does nothing while a file error is pending, so an old one must not block this
  // choice: 50 and 200 still become 25 and 100.
  St().lastFileError = file_error::PastEnd;  // left by a read that ended early
  RunMenu("n<Enter>");
  EXPECT_TRUE(St().normaliseMark);
  EXPECT_EQ(St().slots[2].lines[1].intensity, 25);
  EXPECT_EQ(St().slots[2].lines[2].intensity, 100);
  EXPECT_EQ(St().slots[2].scale, 0.5f);
  EXPECT_EQ(Text(19, 49, 9), "Normlised");
}

TEST_F(SampleTaskTest, SaveOffersTheSampleNameWithDi1AndShowsTheMarkAndName) {
  PutTestSample();
  RunMenu("s<Enter>");  // stops in the name field
  // The label is 41 characters wide from column 8, so the name begins in column 49, where the
  // second colour is checked.
  EXPECT_EQ(Text(9, 8, 48), "         The Current Sample File Name Is TEST.DI");
  EXPECT_EQ(console.At(9, 8).bg, 1);
  EXPECT_EQ(console.At(9, 49).bg, 4);
  EXPECT_EQ(Text(10, 8, 49), "Input File Name To Save the Current Data TEST.DI1");
  EXPECT_EQ(console.At(10, 8).bg, 4);
  EXPECT_EQ(console.At(10, 49).fg, 15);
  EXPECT_EQ(console.At(10, 49).bg, 1);

  RunMenu("s<Enter><Enter>");
  EXPECT_EQ(FileText(*this, "TEST.DI1"),
            "E6-1-15\r\nSI ZN\r\nExercise 6.1.15\r\n 3 , 1.5406 , 0 \r\n 4.26 , 50 , 3.342 , 200 , 2.457 , 20 \r\n");
  EXPECT_EQ(St().slots[2].fileName, "TEST.DI");   // the sample keeps its name
  EXPECT_EQ(St().slots[1].fileName, "TEST.DI1");  // the copy written
  EXPECT_EQ(St().savedFileName, "TEST.DI1");
  EXPECT_EQ(Text(19, 60, 5), "Saved");
  // The mark and the name below it use the same two colours, swapped.
  EXPECT_EQ(console.At(19, 60).fg, 5);
  EXPECT_EQ(console.At(19, 60).bg, 15);
  EXPECT_EQ(Text(21, 58, 8), "TEST.DI1");
  EXPECT_EQ(console.At(21, 58).fg, 15);
  EXPECT_EQ(console.At(21, 58).bg, 5);
  EXPECT_EQ(speaker.bells, 0);  // a new file is no error
}

TEST_F(SampleTaskTest, SaveAsksAgainForANameWithABadPathAndOverwritesAnOldFile) {
  PutTestSample();
  WriteFile(*this, "OLD.DI1", "old");
  RunMenu("s<Enter>NODIR/X.DI1<Enter>");
  EXPECT_EQ(Text(23, 14, 14), "Path not found");
  EXPECT_EQ(Text(10, 49, 8), "TEST.DI1");  // asked again, proposing the sample's name
  EXPECT_EQ(speaker.bells, 1);

  // The script holds no key for a question, so the old file is replaced at once. The name is shown
  // as typed, though the data lands in the file stored as OLD.DI1.
  RunMenu("s<Enter>old.di1<Enter>");
  EXPECT_EQ(FileText(*this, "OLD.DI1").substr(0, 9), "E6-1-15\r\n");
  EXPECT_EQ(Text(21, 58, 7), "old.di1");
}

TEST_F(SampleTaskTest, PrintWritesTheListing) {
  PutTestSample();
  RunMenu("p<Enter>");
  EXPECT_EQ(Text(9, 7, 49), "          The Current Sample PhaseID Is : E6-1-15");
  EXPECT_EQ(console.At(9, 50).bg, 4);
  EXPECT_EQ(Text(10, 7, 50), "Input File Name To Save The Current Data: TEST.PRN");

  RunMenu("p<Enter><Enter>");
  // The angles follow from Lamda and d as 2 asin(Lamda / 2d): for 4.26, asin(1.5406 / 8.52) is
  // about 10.4176 degrees, which doubles to 20.835.
  EXPECT_EQ(FileText(*this, "TEST.PRN"),
            "TOLVAR98  Sample Listing      Date: 01-02-2026   Time: 10:00:00\r\n"
            "----------------------------------------------------------------\r\n"
            "Sample File     : TEST.DI\r\n"
            "SampleID        : E6-1-15\r\n"
            "Title           : Exercise 6.1.15\r\n"
            "Major Elements  : SI ZN\r\n"
            "Lamda           : 1.5406\r\n"
            "RIR             : 0\r\n"
            "Intensity Scale : 1\r\n"
            "No. of Lines    : 3\r\n"
            "----------------------------------------------------------------\r\n"
            "  No.       2-Theta     d-Spacing     Intensity\r\n"
            "    1        20.835        4.2600         50.00\r\n"
            "    2        26.652        3.3420        200.00\r\n"
            "    3        36.542        2.4570         20.00\r\n"
            "----------------------------------------------------------------\r\n");
  EXPECT_EQ(St().printFileName, "TEST.PRN");
  EXPECT_EQ(St().slots[2].fileName, "TEST.DI");
  EXPECT_EQ(Text(19, 66, 7), "Printed");
}

// Files whose every write fails as if the disk were full.
class FullFiles : public Files {
 public:
  using Files::Files;
  // Only writing fails; opening is left to the base class, so a file may already exist when the
  // error comes, and the task has to remove it.
  int OnWrite(std::FILE*, std::string_view) override { return file_error::DiskFull; }
};

TEST_F(SampleTaskTest, AFailedWriteIsShownUntilAKeyAndLeavesNoMark) {
  FullFiles full(folder.path.string());
  // This session has its own state and files but shares the rig's console and keyboard, so Keys,
  // Run and Text work on it. Its files use the rig's folder, so PathOf does too.
  Session s{console, keyboard, clock, speaker, full, {}};
  PutSample(s.state, 2, "TEST.DI", {{3.342f, 100}});
  Keys("s<Enter><Enter>");
  EXPECT_FALSE(Run([&] { SampleTask(s); }));  // waits on the message
  EXPECT_EQ(Text(23, 14, 9), "Disk full");
  // The run starts from the menu again. Its last x is the key the print's error message waits for.
  Keys("xp<Enter><Enter>x");
  EXPECT_FALSE(Run([&] { SampleTask(s); }));
  EXPECT_FALSE(s.state.saveMark);
  EXPECT_FALSE(s.state.printMark);
  EXPECT_EQ(Text(19, 60, 13), std::string(13, ' '));
  EXPECT_FALSE(std::filesystem::exists(PathOf("TEST.DI1")));
  EXPECT_FALSE(std::filesystem::exists(PathOf("TEST.PRN")));
}

TEST_F(SampleTaskTest, ActionsThatNeedLinesDoNothingWithoutASample) {
  // Had Save opened its name field, the p<Enter> after it would have been taken as a file name;
  // the blank row 10 and the empty folder rule that out.
  RunMenu("n<Enter>s<Enter>p<Enter>");
  EXPECT_FALSE(St().normaliseMark || St().saveMark || St().printMark);
  EXPECT_EQ(Text(10, 1, 80), std::string(80, ' '));
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 0);
}

TEST_F(SampleTaskTest, QuitClearsTheCorrectionNameAndEditReturnsToTheMenu) {
  St().inputMark = true;
  St().appliedMark = "Y";
  St().corFileName = "TEST.COR";
  RunMenu("e<Enter>");  // without a sample Edit/Diffract returns to the menu at once
  EXPECT_EQ(Text(21, 33, 8), "TEST.COR");
  Keys("q<Enter>");
  EXPECT_TRUE(Run([&] { SampleTask(session); }));
  EXPECT_EQ(St().appliedMark, "");
  Keys("<Esc>");
  EXPECT_TRUE(Run([&] { SampleTask(session); }));
}

TEST_F(SampleTaskTest, EditDiffractShowsTheSampleAndHandsItBack) {
  PutTestSample();
  // This script ends inside the editor, so graphics mode is still on; the next run leaves with Esc
  // and must find text mode and the menu again.
  RunMenu("e<Enter><Right>");
  EXPECT_TRUE(console.GraphicsMode());
  EXPECT_EQ(Text(7, 1, 2), " 2");
  RunMenu("e<Enter><Esc>");
  EXPECT_FALSE(console.GraphicsMode());
  EXPECT_EQ(Text(16, 30, 23), "Sample Data Manuplation");
  EXPECT_TRUE(St().phaseMark);
  EXPECT_EQ(St().slots[2].Count(), 3);
  EXPECT_EQ(St().slots[2].lines[2].intensity, 200);
  EXPECT_EQ(St().slots[2].fileName, "TEST.DI");
}

}  // namespace
}  // namespace tolvar
