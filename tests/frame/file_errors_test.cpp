#include "frame/file_errors.h"

#include <sys/stat.h>
#include <unistd.h>

#include <vector>

#include "platform/file_error_codes.h"
#include "screen_fixture.h"

namespace tolvar {
namespace {

class FileErrorsTest : public testing::ScreenTest {
 protected:
  // Tries to open `name` for reading under the report rule; true on success.
  bool OpenForReading(std::string_view name) {
    InputFile file;
    session.state.lastFileError = 0;
    return FileStep(session, [&] { return file.Open(files, name); });
  }
  bool Message(std::string_view text) const {
    return Text(23, 14, static_cast<int>(text.size())) == text && console.At(23, 14).fg == 14 &&
           console.At(23, 14).bg == 4;
  }
};

TEST_F(FileErrorsTest, ReportRuleShowsTheMessageAndSkipsTheStep) {
  struct Case {
    std::string name;
    int code;
    const char* message;
  };
  const Case cases[] = {
      {"MISSING.DI", file_error::NotFound, "File not found"},
      {"NOFOLDER/X.DI", file_error::PathNotFound, "Path not found"},
      {"", file_error::BadFileName, "Bad file name"},
      {".DI", file_error::BadFileName, "Bad file name"},
  };
  for (const Case& c : cases) {
    int bells = speaker.bells;
    EXPECT_FALSE(OpenForReading(c.name)) << c.name;
    EXPECT_EQ(session.state.lastFileError, c.code) << c.name;
    EXPECT_TRUE(Message(c.message)) << c.name << ": " << console.RowText(23);
    EXPECT_EQ(speaker.bells, bells + 1);
  }
}

TEST_F(FileErrorsTest, ANameThatIsAFolderIsRefused) {
  std::filesystem::create_directory(PathOf("DIR.DI"));
  EXPECT_FALSE(OpenForReading("DIR.DI"));
  EXPECT_TRUE(Message("Bad file name"));
}

TEST_F(FileErrorsTest, LockedDiskWaitsForAKeyAndTriesAgain) {
  int attempts = 0;
  Keys("x");
  bool written = false;
  EXPECT_TRUE(Run([&] {
    written = FileStep(session, [&] {
      // Locked at first; the user unlocks it before pressing the key.
      return ++attempts == 1 ? file_error::PermissionDenied : 0;
    });
  }));
  EXPECT_TRUE(written);
  EXPECT_EQ(attempts, 2);
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));  // cleared after the key
}

TEST_F(FileErrorsTest, AWriteProtectedFolderIsALockedDisk) {
  if (::geteuid() == 0) GTEST_SKIP() << "root writes to read-only folders";
  std::filesystem::create_directory(PathOf("RO"));
  ::chmod(PathOf("RO").c_str(), 0555);
  OutputFile out;
  EXPECT_EQ(out.Open(files, "RO/NEW.DI", OutputFile::Mode::Create), file_error::PermissionDenied);
  ::chmod(PathOf("RO").c_str(), 0755);
}

TEST_F(FileErrorsTest, LockedDiskPromptAndEscGivesUp) {
  int attempts = 0;
  Keys("<Esc>");
  bool done = false;
  Run([&] {
    done = FileStep(session, [&] {
      ++attempts;
      return file_error::PermissionDenied;
    });
  });
  EXPECT_FALSE(done);
  EXPECT_EQ(attempts, 1);
  EXPECT_EQ(session.state.lastFileError, file_error::PermissionDenied);

  // The prompt as it stands while the key is awaited.
  Keys("");
  Run([&] { FileStep(session, [] { return file_error::PermissionDenied; }); });
  EXPECT_TRUE(Message("Disk is Locked"));
  EXPECT_EQ(Text(23, 40, 38), " Unlocked the Disk Then Press any Key ");
  EXPECT_EQ(console.At(23, 40).fg, 0);
  EXPECT_EQ(console.At(23, 40).bg, 15);
}

TEST_F(FileErrorsTest, QuietRulePassesOverMissingFilesWithoutAWord) {
  ProtectFiles(session, FileRule::Quiet);
  session.state.lastFileError = 0;
  EXPECT_FALSE(FileStep(session, [&] { return files.Delete("NOTHERE.CAN"); }));
  EXPECT_FALSE(FileStep(session, [&] { return files.Delete(".CAN"); }));
  EXPECT_EQ(speaker.bells, 0);
  EXPECT_EQ(session.state.lastFileError, 0);
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  // A failure outside the quiet list is still worth a word, but never a wait.
  EXPECT_FALSE(FileStep(session, [] { return file_error::DiskFull; }));
  EXPECT_TRUE(Message("Disk full"));
  UnprotectFiles(session);
}

// Without a screen a failure is noted and told, never shown, rung or waited for: a locked disk
// is tried once (nobody can unlock it) and the quiet rule still passes over a missing file.
TEST_F(FileErrorsTest, WithoutAScreenAFailureIsOnlyNotedAndTold) {
  class Told : public SearchReport {
   public:
    void Problem(const FileProblem& problem) override { codes.push_back(problem.code); }
    std::vector<int> codes;
  };
  struct Case {
    FileRule rule;
    int code;
    int noted;  // lastFileError after the step
  };
  const Case cases[] = {
      {FileRule::Report, file_error::NotFound, file_error::NotFound},
      {FileRule::Report, file_error::PermissionDenied, file_error::PermissionDenied},
      {FileRule::Quiet, file_error::NotFound, 0},
      {FileRule::Quiet, file_error::DiskFull, file_error::DiskFull},
  };
  Workspace unwatched(session.state, files, clock);
  for (const Case& c : cases) {
    Told told;
    session.state.searchReport = &told;
    session.state.lastFileError = 0;
    ProtectFiles(unwatched, c.rule);
    int tries = 0;
    EXPECT_FALSE(FileStep(unwatched, {"X.DI", "", ""}, [&] { return ++tries, c.code; })) << c.code;
    UnprotectFiles(unwatched);
    EXPECT_EQ(tries, 1) << c.code;
    EXPECT_EQ(session.state.lastFileError, c.noted) << c.code;
    EXPECT_EQ(told.codes, c.noted ? std::vector<int>{c.code} : std::vector<int>{}) << c.code;
    HoldFileError(unwatched, c.code);
  }
  session.state.searchReport = nullptr;
  EXPECT_EQ(speaker.bells, 0);
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
}

TEST_F(FileErrorsTest, SavingUnderANewNameIsNotAnError) {
  // The file-name loop: a name that does not exist yet ends the loop with 53, then the file is made.
  EXPECT_FALSE(OpenForReading("NEW.DI1"));
  EXPECT_EQ(session.state.lastFileError, file_error::NotFound);
  OutputFile out;
  ASSERT_EQ(out.Open(files, "NEW.DI1", OutputFile::Mode::Create), 0);
  ASSERT_EQ(out.Write("x\r\n"), 0);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_TRUE(OpenForReading("new.di1"));  // letter case does not matter when reading
}

}  // namespace
}  // namespace tolvar
