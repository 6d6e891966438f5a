/*
 * Runs the render command in process, in a temporary folder, and pins down its exit status, the
 * exact text on the error stream and the picture left on disk. SetUp stores a small HP-GL plot,
 * Run clears both streams before passing the arguments on, and Read or ReadPng fetches the result.
 * The tests expect status 0 for a written picture, 2 for bad usage, 3 for an unreadable plot and 4
 * for a picture that cannot be written.
 */
#include "plot/render_command.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/png_read.h"
#include "platform/temp_folder.h"
#include "plot/pen_inks.h"

namespace tolvar {
namespace {

class RenderCommandTest : public ::testing::Test {
 protected:
  void SetUp() override { Write("PLOT.HP4", "IN;SP1;PU0,0;PD11040,7721;SP2;PU100,100;LBa&b\x03PU;SP0;\r\n"); }

  void Write(const std::string& name, const std::string& text) {
    // The stream is a temporary, so the file is flushed and closed before the next statement can
    // render it; binary mode keeps line ends and control bytes as given.
    std::ofstream(Path(name), std::ios::binary) << text;
  }
  std::string Path(const std::string& name) const { return (folder.path / name).string(); }
  std::string Read(const std::string& name) const {
    std::ifstream in(Path(name), std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
  }

  int Run(const std::vector<std::string>& args) {
    // Without this reset, the loops over several cases would compare the messages of earlier runs
    // too.
    out.str("");
    err.str("");
    return RunRenderCommand(args, out, err);
  }

  testing::TempFolder folder;
  std::ostringstream out, err;
};

TEST_F(RenderCommandTest, BadUsageShowsTheUsage) {
  const std::vector<std::vector<std::string>> cases = {
      {},
      {Path("PLOT.HP4")},
      {"-o", Path("A.svg")},
      {Path("PLOT.HP4"), "-o"},
      {Path("PLOT.HP4"), "-o", Path("A.jpg")},
      {Path("PLOT.HP4"), "-o", Path("A")},
      {Path("PLOT.HP4"), Path("OTHER.HP4"), "-o", Path("A.svg")},
      {Path("PLOT.HP4"), "-o", Path("A.svg"), "-o", Path("B.svg")},
      {Path("PLOT.HP4"), "--colour", "-o", Path("A.svg")},
  };
  // OTHER.HP4 does not exist, yet its case expects 2 and not 3: bad usage wins over an unreadable
  // file.
  for (const auto& args : cases) {
    EXPECT_EQ(Run(args), 2) << args.size();
    EXPECT_EQ(err.str(), "usage: tolvar render PLOTFILE -o OUT.svg|OUT.png\n");
  }
  // The one entry is PLOT.HP4 from SetUp, so no refused call left a picture behind.
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);
}

TEST_F(RenderCommandTest, AnUnreadablePlotFileIsNamedOnOneLine) {
  std::filesystem::create_directory(folder.path / "FOLDER.HP4");
  const std::pair<std::string, std::string> cases[] = {
      {"MISSING.HP4", "no such file"},
      {"FOLDER.HP4", "it is a folder, not a file"},
  };
  for (const auto& [name, why] : cases) {
    EXPECT_EQ(Run({Path(name), "-o", Path("A.svg")}), 3);
    EXPECT_EQ(err.str(), "tolvar: cannot read " + Path(name) + ": " + why + "\n");
    EXPECT_FALSE(std::filesystem::exists(Path("A.svg")));
  }
}

TEST_F(RenderCommandTest, SvgHoldsTheStrokesAndLabels) {
  ASSERT_EQ(Run({Path("PLOT.HP4"), "-o", Path("PLOT.SVG")}), 0) << err.str();
  EXPECT_EQ(err.str(), "");
  const std::string svg = Read("PLOT.SVG");
  // HP-GL counts y upwards and SVG downwards, so y becomes 7721 - y: the stroke from 0,0 to
  // 11040,7721 runs from 0,7721 to 11040,0.
  EXPECT_NE(svg.find("<path d=\"M0 7721L11040 0\" stroke=\"#000000\"/>"), std::string::npos) << svg;
  EXPECT_NE(svg.find(">a&amp;b</text>"), std::string::npos) << svg;
}

TEST_F(RenderCommandTest, PngReadsBackAsThePage) {
  ASSERT_EQ(Run({"-o", Path("plot.png"), Path("PLOT.HP4")}), 0) << err.str();
  const std::optional<RgbImage> image = testing::ReadPng(Path("plot.png"));
  ASSERT_TRUE(image);
  // One pixel covers ten plotter units, and the part pixel is dropped: 11040 gives 1104 and 7721
  // gives 772.
  EXPECT_EQ(image->Width(), 1104);
  EXPECT_EQ(image->Height(), 772);
  EXPECT_EQ(image->At(0, 771), PenInk(1));  // both ends of the diagonal
  EXPECT_EQ(image->At(1103, 0), PenInk(1));
  EXPECT_EQ(image->At(1103, 771), PaperColour);
}

TEST_F(RenderCommandTest, APictureThatCannotBeWrittenIsStatus4) {
  EXPECT_EQ(Run({Path("PLOT.HP4"), "-o", Path("NO/SUCH.png")}), 4);
  EXPECT_EQ(err.str(), "tolvar: cannot write " + Path("NO/SUCH.png") + ": Path not found\n");
}

TEST_F(RenderCommandTest, AFileWithNothingToDrawGivesABlankPageAndANote) {
  Write("TEXT.HP4", "just words\n");
  EXPECT_EQ(Run({Path("TEXT.HP4"), "-o", Path("TEXT.svg")}), 0);
  EXPECT_EQ(err.str(), "tolvar: render: " + Path("TEXT.HP4") + ": note: nothing to draw (no pen stroke or label in it)\n");
  EXPECT_EQ(Read("TEXT.svg").find("<path"), std::string::npos);
}

}  // namespace
}  // namespace tolvar
