/*
 * Takes a console screen to a PNG file and back. ScreenImage renders a Console into an RgbImage,
 * WritePngFile and SaveSurfacePng store a picture and return 0 on success, and ReadPng decodes the
 * file again so that pixels can be compared. The tests that write files do so in a TempFolder,
 * which must outlive the Files built on its path.
 */
#include "platform/screen_png.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "platform/console_palette.h"
#include "platform/file_error_codes.h"
#include "platform/png_file.h"
#include "platform/png_read.h"
#include "platform/temp_folder.h"

namespace tolvar {
namespace {

using testing::ReadPng;
using testing::TempFolder;

TEST(PngFileTest, WrittenPictureReadsBackPixelForPixel) {
  TempFolder folder;
  Files files(folder.path.string());
  RgbImage image(3, 2, {1, 2, 3});
  // The odd pixel sits in the far corner of a picture that is not square and has three different
  // channel values, so swapped axes or channels would show in the byte comparison.
  image.Set(2, 1, {250, 128, 0});
  ASSERT_EQ(WritePngFile(files, "A.PNG", image), 0);
  const std::optional<RgbImage> back = ReadPng((folder.path / "A.PNG").string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Width(), 3);
  EXPECT_EQ(back->Height(), 2);
  EXPECT_EQ(back->Bytes(), image.Bytes());
}

TEST(PngFileTest, FailuresLeaveNoFileAndKeepAnOlderOne) {
  TempFolder folder;
  Files files(folder.path.string());
  EXPECT_EQ(WritePngFile(files, "EMPTY.PNG", RgbImage(0, 5)), file_error::TypeMismatch);
  EXPECT_FALSE(std::filesystem::exists(folder.path / "EMPTY.PNG"));
  EXPECT_EQ(WritePngFile(files, "NO/SUCH/FOLDER/A.PNG", RgbImage(1, 1)), file_error::PathNotFound);

  ASSERT_EQ(WritePngFile(files, "OLD.PNG", RgbImage(4, 4)), 0);
  // The failed write goes to a name that already holds a 4 x 4 picture, which must still decode
  // with its old width afterwards.
  EXPECT_NE(WritePngFile(files, "OLD.PNG", RgbImage(0, 0)), 0);
  const std::optional<RgbImage> old = ReadPng((folder.path / "OLD.PNG").string());
  ASSERT_TRUE(old);
  EXPECT_EQ(old->Width(), 4);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path), {}), 1);  // no temporary left
}

TEST(ScreenPngTest, GraphicsModeShowsTheSurfaceWithItsTextAsPrinted) {
  auto console = std::make_unique<Console>();
  console->SetGraphicsMode(true);
  // Surface y counts up from the bottom and image rows count down from the top, so y 100 lands in
  // row 199 - 100 = 99.
  console->Graphics().Line(0, 100, 639, 100, 12);  // pixel row 99
  PrintAt(*console, 13, 1, "H", 14, 0);            // over the line: cell rows 96..103
  PrintAt(*console, 1, 1, " ", 15, 0);
  const RgbImage image = ScreenImage(*console);
  ASSERT_EQ(image.Width(), 640);
  ASSERT_EQ(image.Height(), 200);
  EXPECT_EQ(image.At(300, 99), ConsoleRgb(12));
  EXPECT_EQ(image.At(300, 98), ConsoleRgb(0));
  // The text cell replaced the line under it: its pixels are glyph or background, never the line.
  int glyphPixels = 0;
  for (int y = 96; y < 104; ++y)
    for (int x = 0; x < 8; ++x) {
      EXPECT_NE(image.At(x, y), ConsoleRgb(12)) << x << "," << y;
      glyphPixels += image.At(x, y) == ConsoleRgb(14);
    }
  EXPECT_GT(glyphPixels, 8);
}

TEST(ScreenPngTest, TextModeDrawsTheCellsInTheirColoursBlinkingSteady) {
  auto console = std::make_unique<Console>();
  // Adding 16 to the foreground asks for blinking; the picture must show plain colour 14. The cell
  // covers x 632..639 and y 192..199, so (636, 196) lies inside it.
  PrintAt(*console, 25, 80, "\xDB", 14 + 16, 1);  // a full block, blinking yellow on blue
  PrintAt(*console, 1, 1, " ", 7, 4);              // a blank on red
  const RgbImage image = ScreenImage(*console);
  EXPECT_EQ(image.At(636, 196), ConsoleRgb(14));
  EXPECT_EQ(image.At(3, 3), ConsoleRgb(4));
  EXPECT_EQ(image.At(300, 100), ConsoleRgb(0));
}

TEST(ScreenPngTest, SavedScreenReadsBackAsThePicture) {
  TempFolder folder;
  Files files(folder.path.string());
  auto console = std::make_unique<Console>();
  console->SetGraphicsMode(true);
  console->Graphics().Line(10, 0, 10, 199, 9);
  ASSERT_EQ(SaveSurfacePng(*console, files, "SCREEN.PNG"), 0);
  const std::optional<RgbImage> back = ReadPng((folder.path / "SCREEN.PNG").string());
  ASSERT_TRUE(back);
  EXPECT_EQ(back->Bytes(), ScreenImage(*console).Bytes());
  EXPECT_EQ(back->At(10, 50), ConsoleRgb(9));
}

}  // namespace
}  // namespace tolvar
