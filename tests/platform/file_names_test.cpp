// Names the file system refuses or that are no file at all, write-protected disks, and what a
// replaced file keeps: every way of opening a file answers with the program's own code.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "frame/file_errors.h"
#include "frame/screen_fixture.h"
#include "platform/faulty_files.h"
#include "platform/file_error_codes.h"
#include "platform/files.h"
#include "platform/whole_file.h"

namespace tolvar {
namespace {

using namespace file_error;
using testing::FolderNames;
using testing::SmallDisk;
using testing::TempFolder;

std::string ReadWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

int OpenToRead(Files& files, std::string_view name) {
  InputFile file;
  return file.Open(files, name);
}

int OpenToWrite(Files& files, std::string_view name, OutputFile::Mode mode) {
  OutputFile file;
  int code = file.Open(files, name, mode);
  if (code == 0) code = file.Write("x\r\n");
  if (code == 0) code = file.Close();
  return code;
}

int OpenBinary(Files& files, std::string_view name) {
  BinaryFile file;
  return file.Open(files, name);
}

struct NameCase {
  const char* what;
  std::string name;
  int read, create, append, binary;
};

TEST(FileNames, EveryOpenAnswersWithTheProgramsCode) {
  TempFolder folder;
  Files files(folder.path.string());
  std::filesystem::create_directory(folder.path / "DIR.DI");
  std::ofstream(folder.path / "PLAIN.TXT") << "x";
  ASSERT_EQ(::mkfifo((folder.path / "PIPE.DI").c_str(), 0644), 0);
  const std::string longest(255, 'L');
  std::string overPathMax;
  for (int i = 0; i < 20; ++i) overPathMax += std::string(250, 'P') + "/";
  const NameCase cases[] = {
      {"a missing folder", "NOFOLDER/X.DI", PathNotFound, PathNotFound, PathNotFound, PathNotFound},
      {"a file used as a folder", "PLAIN.TXT/X.DI", PathNotFound, PathNotFound, PathNotFound, PathNotFound},
      {"a folder", "DIR.DI", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a name over 255 bytes", longest + "X", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a path over the system's limit", overPathMax + "X.DI", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a pipe", "PIPE.DI", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a device", "/dev/null", BadFileName, BadFileName, BadFileName, BadFileName},
      {"an empty name", "", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a folder's own name", "DIR.DI/.", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a name ending in a slash", "NEW.DI/", BadFileName, BadFileName, BadFileName, BadFileName},
      {"a name with nothing before its extension", ".DI", BadFileName, BadFileName, BadFileName, BadFileName},
      // The longest name the system takes is a name like any other, its temporary included.
      {"a name of 255 bytes", longest, NotFound, 0, 0, 0},
      // Linux takes any bytes but "/" and NUL: Latin-1 and control characters make a file.
      {"Latin-1 bytes", "\xC9T\xC9.DI", NotFound, 0, 0, 0},
  };
  for (const NameCase& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(OpenToRead(files, c.name), c.read);
    EXPECT_EQ(OpenToWrite(files, c.name, OutputFile::Mode::Create), c.create);
    EXPECT_EQ(OpenToWrite(files, c.name, OutputFile::Mode::Append), c.append);
    EXPECT_EQ(OpenBinary(files, c.name), c.binary);
    // Only what the case made is removed (never a name outside the folder).
    if (c.create == 0) {
      EXPECT_EQ(OpenToRead(files, c.name), 0);
      std::filesystem::remove(folder.path / c.name);
    }
  }
  EXPECT_EQ(files.Delete("PIPE.DI"), BadFileName);
  // Nothing was left beside the names, and the pipe and the device are what they were.
  EXPECT_EQ(FolderNames(folder.path), (std::vector<std::string>{"DIR.DI", "PIPE.DI", "PLAIN.TXT"}));
  EXPECT_TRUE(std::filesystem::is_fifo(folder.path / "PIPE.DI"));
  EXPECT_TRUE(std::filesystem::is_character_file("/dev/null"));
}

TEST(FileNames, AReplacedFileKeepsItsLinksAndPermissions) {
  TempFolder folder;
  Files files(folder.path.string());
  std::ofstream(folder.path / "REAL.DI") << "old";
  ::chmod((folder.path / "REAL.DI").c_str(), 0640);
  std::filesystem::create_symlink("REAL.DI", folder.path / "LINK.DI");
  ASSERT_EQ(WriteWholeFile(files, "LINK.DI", "new"), 0);
  EXPECT_TRUE(std::filesystem::is_symlink(folder.path / "LINK.DI"));
  EXPECT_EQ(ReadWhole(folder.path / "REAL.DI"), "new");
  struct stat info {};
  ASSERT_EQ(::stat((folder.path / "REAL.DI").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 07777, 0640u);
}

TEST(FileNames, AFailedAppendLeavesTheFileAsItWas) {
  TempFolder folder;
  testing::FaultyFiles files(folder.path.string(), 5);
  std::ofstream(folder.path / "OLD.DB1", std::ios::binary) << "old records\r\n";
  OutputFile out;
  ASSERT_EQ(out.Open(files, "OLD.DB1", OutputFile::Mode::Append), 0);
  EXPECT_EQ(out.Write("new record\r\n"), DiskFull);
  out.Abandon();
  EXPECT_EQ(ReadWhole(folder.path / "OLD.DB1"), "old records\r\n");
  // A new file that could not be written whole is not left behind.
  files.room = 5;
  ASSERT_EQ(out.Open(files, "NEW.DB1", OutputFile::Mode::Append), 0);
  EXPECT_EQ(out.Write("new record\r\n"), DiskFull);
  EXPECT_EQ(out.Close(), DiskFull);
  EXPECT_EQ(FolderNames(folder.path), std::vector<std::string>{"OLD.DB1"});
  // A whole append stays.
  files.room = -1;
  ASSERT_EQ(out.Open(files, "OLD.DB1", OutputFile::Mode::Append), 0);
  ASSERT_EQ(out.Write("new record\r\n"), 0);
  ASSERT_EQ(out.Close(), 0);
  EXPECT_EQ(ReadWhole(folder.path / "OLD.DB1"), "old records\r\nnew record\r\n");
}

TEST(FileNames, AWriteProtectedDiskIsALockedDisk) {
  SmallDisk disk(true);
  if (!disk.mounted) GTEST_SKIP() << "a memory disk cannot be mounted here";
  Files files(disk.folder.path.string());
  EXPECT_EQ(OpenToWrite(files, "NEW.DI", OutputFile::Mode::Create), PermissionDenied);
  EXPECT_EQ(OpenToWrite(files, "NEW.DI", OutputFile::Mode::Append), PermissionDenied);
  EXPECT_EQ(OpenBinary(files, "ZDATA.BIN"), PermissionDenied);
  EXPECT_EQ(OpenToRead(files, "NEW.DI"), NotFound);
}

// A keyboard whose key presses first do what the user does before pressing them.
class ActingKeyboard : public ScriptedKeyboard {
 public:
  std::function<void()> beforeKey;
  Key Wait() override {
    if (beforeKey) beforeKey();
    return ScriptedKeyboard::Wait();
  }
};

TEST(FileNames, ALockedDiskIsWrittenAfterTheUserUnlocksItAndPressesAKey) {
  SmallDisk disk(true);
  if (!disk.mounted) GTEST_SKIP() << "a memory disk cannot be mounted here";
  Files files(disk.folder.path.string());
  Console console;
  ActingKeyboard keyboard;
  ScriptedClock clock;
  RecordingSpeaker speaker;
  Session s{console, keyboard, clock, speaker, files, {}};
  std::string shown;
  keyboard.beforeKey = [&] {
    shown = console.RowText(23);
    ASSERT_TRUE(disk.SetReadOnly(false));
  };
  keyboard.Add("x");
  ProtectFiles(s, FileRule::Report);
  EXPECT_TRUE(FileStep(s, [&] { return WriteWholeFile(files, "SAVED.DI1", "data\r\n"); }));
  UnprotectFiles(s);
  EXPECT_EQ(shown.substr(13, 14), "Disk is Locked");
  EXPECT_EQ(shown.substr(39, 38), " Unlocked the Disk Then Press any Key ");
  EXPECT_EQ(console.RowText(23), std::string(80, ' '));
  EXPECT_EQ(speaker.bells, 1);
  EXPECT_EQ(ReadWhole(disk.folder.path / "SAVED.DI1"), "data\r\n");
}

}  // namespace
}  // namespace tolvar
