#include "platform/surface_image.h"

#include <gtest/gtest.h>

#include <memory>

#include "platform/console_palette.h"

namespace tolvar {
namespace {

class SurfaceImageTest : public ::testing::Test {
 protected:
  SurfaceImageTest() { console.SetGraphicsMode(true); }

  // The console colour of pixel (x, y) of an RGBA image `width` pixels wide.
  static int ColourAt(const std::vector<std::uint8_t>& rgba, int width, int x, int y) {
    const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
    EXPECT_EQ(p[3], 255);
    return NearestConsoleColour((std::uint32_t(p[0]) << 16) | (std::uint32_t(p[1]) << 8) | p[2]);
  }

  std::unique_ptr<Console> owned = std::make_unique<Console>();
  Console& console = *owned;
};

TEST_F(SurfaceImageTest, AtItsOwnSizeEveryPixelIsTheSurfacePixel) {
  console.Graphics().SetPixel(0, 199, 12);  // top-left
  console.Graphics().SetPixel(639, 0, 6);   // bottom-right
  const auto rgba = SurfaceRgba(console, 640, 200, TextInImage::Keep);
  ASSERT_EQ(rgba.size(), 640u * 200 * 4);
  EXPECT_EQ(ColourAt(rgba, 640, 0, 0), 12);
  EXPECT_EQ(ColourAt(rgba, 640, 639, 199), 6);
  EXPECT_EQ(ColourAt(rgba, 640, 1, 0), 0);
  EXPECT_EQ(rgba[0], 0xFF);
  EXPECT_EQ(rgba[1], 0x55);
}

TEST_F(SurfaceImageTest, ScalingUpLosesNoPixelColumnOrRow) {
  for (int x = 0; x < 640; x += 2) console.Graphics().Line(x, 0, x, 199, 14);
  for (auto [width, height] : {std::pair{641, 201}, {1000, 333}, {1279, 599}}) {
    const auto rgba = SurfaceRgba(console, width, height, TextInImage::Keep);
    int stripes = 0;
    for (int x = 1; x < width; ++x)
      stripes += ColourAt(rgba, width, x, height / 2) != ColourAt(rgba, width, x - 1, height / 2);
    EXPECT_EQ(stripes, 639) << width;
  }
  console.Graphics().Clear(0);
  console.Graphics().Line(0, 100, 639, 100, 14);  // storage row 99
  const auto rgba = SurfaceRgba(console, 700, 333, TextInImage::Keep);
  int rows = 0;
  for (int y = 0; y < 333; ++y) rows += ColourAt(rgba, 700, 350, y) == 14;
  EXPECT_GE(rows, 1);
  EXPECT_LE(rows, 2);
}

// Left black, a coloured background cannot bleed out beside its text when the cells are scaled
// up: the front end writes the text with its background in its own cells.
TEST_F(SurfaceImageTest, TextCellsAreKeptOrLeftBlack) {
  console.Graphics().Line(0, 199 - 3, 639, 199 - 3, 2);  // through text row 1
  PrintAt(console, 1, 2, "W", 15, 0);
  PrintAt(console, 1, 10, " ", 7, 4);
  const auto kept = SurfaceRgba(console, 640, 200, TextInImage::Keep);
  const auto blank = SurfaceRgba(console, 640, 200, TextInImage::Blank);
  int white = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 8; x < 16; ++x) {
      white += ColourAt(kept, 640, x, y) == 15;
      EXPECT_EQ(ColourAt(blank, 640, x, y), 0);
      EXPECT_EQ(ColourAt(blank, 640, x + 64, y), 0);
    }
  EXPECT_GT(white, 8);
  EXPECT_EQ(ColourAt(blank, 640, 0, 3), 2);  // the line outside the text cells stays
  EXPECT_EQ(ColourAt(blank, 640, 100, 3), 2);
}

TEST_F(SurfaceImageTest, FineLinesAreKeptOrDropped) {
  console.Graphics().Line(0, 100, 639, 100, 5, 0x8888, GraphicsSurface::Detail::Fine);
  console.Graphics().Line(4, 90, 4, 110, 3);
  const auto kept = ScaledSurface(console, 640, 200, TextInImage::Keep);
  const auto dropped = ScaledSurface(console, 640, 200, TextInImage::Keep, FineDetail::Drop);
  EXPECT_EQ(kept[99 * 640 + 0], 5);
  EXPECT_EQ(dropped[99 * 640 + 0], 0);
  EXPECT_EQ(dropped[99 * 640 + 4], 3);  // the plain line, drawn over the fine one or not
}

TEST_F(SurfaceImageTest, NoImageForAnEmptySize) {
  EXPECT_TRUE(SurfaceRgba(console, 0, 100, TextInImage::Keep).empty());
  EXPECT_TRUE(SurfaceRgba(console, 100, -1, TextInImage::Blank).empty());
}

}  // namespace
}  // namespace tolvar
