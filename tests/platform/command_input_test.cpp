#include "platform/command_input.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>

#include "platform/temp_folder.h"

namespace tolvar {
namespace {

TEST(CommandInputTest, OnlyAReadablePlainFileWithinItsSizeIsRead) {
  testing::TempFolder folder;
  const std::string plain = (folder.path / "PLOT.HP4").string();
  std::ofstream(plain) << "IN;";
  const std::string pipe = (folder.path / "PIPE").string();
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);

  struct Case {
    std::string path;
    std::uintmax_t maxBytes;
    std::string problem;
  };
  const Case cases[] = {
      {plain, 100, ""},
      {plain, 2, "too large for a plot file (3 bytes)"},
      {(folder.path / "NONE").string(), 100, "no such file"},
      {folder.path.string(), 100, "it is a folder, not a file"},
      {pipe, 100, "it is not a plain file"},  // reading it would wait for a writer for ever
      {"/dev/zero", 100, "it is not a plain file"},
  };
  for (const Case& c : cases) {
    std::string text;
    EXPECT_EQ(ReadCommandInput(c.path, c.maxBytes, "plot file", text), c.problem) << c.path;
    EXPECT_EQ(text, c.problem.empty() ? "IN;" : "") << c.path;
    EXPECT_EQ(CommandInputProblem(c.path).empty(), c.problem.empty() || c.maxBytes == 2) << c.path;
  }
}

}  // namespace
}  // namespace tolvar
