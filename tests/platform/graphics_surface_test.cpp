#include "platform/graphics_surface.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <utility>

namespace tolvar {
namespace {

constexpr int Bottom = GraphicsSurface::Height - 1;  // storage row of logical y = 0

class GraphicsSurfaceTest : public ::testing::Test {
 protected:
  // The surface is 128 000 pixels: keep it off the stack.
  std::unique_ptr<GraphicsSurface> surface = std::make_unique<GraphicsSurface>();
  GraphicsSurface& s = *surface;

  int CountColour(int colour) const {
    int count = 0;
    for (int row = 0; row < GraphicsSurface::Height; ++row)
      for (int x = 0; x < GraphicsSurface::Width; ++x) count += s.PixelAt(x, row) == colour;
    return count;
  }
};

TEST_F(GraphicsSurfaceTest, DotPatternStartsWithBit15AtTheFirstPixel) {
  s.Line(10, 0, 41, 0, 5, 0x8888);
  for (int x = 10; x <= 41; ++x) EXPECT_EQ(s.PixelAt(x, Bottom), (x - 10) % 4 == 0 ? 5 : 0) << x;
  // Drawn from the other end, the pattern starts at that end.
  s.Clear(0);
  s.Line(41, 3, 10, 3, 5, 0x8000);
  EXPECT_EQ(s.PixelAt(41, Bottom - 3), 5);
  EXPECT_EQ(s.PixelAt(25, Bottom - 3), 5);
  EXPECT_EQ(s.PixelAt(10, Bottom - 3), 0);
  EXPECT_EQ(CountColour(5), 2);
}

// Fine lines are drawn over the picture; the picture of plain lines and text stays beneath them.
TEST_F(GraphicsSurfaceTest, FineLinesLeaveThePlainPictureBeneath) {
  s.Line(0, 10, 20, 10, 9);                                           // an axis
  s.Line(4, 10, 4, 8, 12, GraphicsSurface::SolidLine, GraphicsSurface::Detail::Fine);  // a tick from it
  s.Line(0, 50, 20, 50, 5, 0x8888, GraphicsSurface::Detail::Fine);    // a dotted grid line
  s.Line(8, 52, 8, 45, 3);                                             // a stick over it
  EXPECT_EQ(s.PixelAt(4, Bottom - 10), 12);
  EXPECT_EQ(s.PlainPixelAt(4, Bottom - 10), 9);  // the axis has no gap under the tick
  EXPECT_EQ(s.PlainPixelAt(4, Bottom - 8), 0);
  EXPECT_EQ(s.PixelAt(0, Bottom - 50), 5);
  EXPECT_EQ(s.PlainPixelAt(0, Bottom - 50), 0);
  EXPECT_EQ(s.PlainPixelAt(8, Bottom - 50), 3);
  s.DrawCharCell(19, 1, 'A', 15, 0);  // text (rows 144..151) is plain
  EXPECT_EQ(s.PlainPixelAt(0, Bottom - 50), s.PixelAt(0, Bottom - 50));
  s.Clear(2);
  EXPECT_EQ(s.PlainPixelAt(4, Bottom - 10), 2);
  EXPECT_EQ(s.PlainPixelAt(-1, 0), 0);
}

TEST_F(GraphicsSurfaceTest, LogicalYGrowsUpward) {
  s.Line(100, 0, 100, 9, 3);
  for (int row = 0; row < GraphicsSurface::Height; ++row)
    EXPECT_EQ(s.PixelAt(100, row), row >= Bottom - 9 ? 3 : 0) << row;
  s.SetPixel(0, 199, 4);
  EXPECT_EQ(s.PixelAt(0, 0), 4);
}

TEST_F(GraphicsSurfaceTest, DiagonalLineEndsAtBothEndPoints) {
  s.Line(0, 0, 639, 199, 2);
  EXPECT_EQ(s.PixelAt(0, Bottom), 2);
  EXPECT_EQ(s.PixelAt(639, 0), 2);
  EXPECT_EQ(CountColour(2), 640);  // one pixel per column along the major axis
}

TEST_F(GraphicsSurfaceTest, LinesOffTheSurfaceAreClippedQuickly) {
  struct Case {
    int x1, y1, x2, y2;
  };
  const Case cases[] = {
      {-1000000, 100, 1000000, 100},   {320, -1000000, 320, 1000000},
      {-1000000, -1000000, 1000000, 1000000}, {2000000, 5, 3000000, 5},
      {INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX}, {INT32_MAX, 0, INT32_MIN, 199},
      {700, 0, 700, 199},  {0, -1, 639, -1},
  };
  for (const Case& c : cases) s.Line(c.x1, c.y1, c.x2, c.y2, 7);
  EXPECT_EQ(s.PixelAt(0, Bottom - 100), 7);
  EXPECT_EQ(s.PixelAt(639, Bottom - 100), 7);
  EXPECT_EQ(s.PixelAt(320, 0), 7);
  EXPECT_EQ(s.PixelAt(320, Bottom), 7);
  // Reading off the surface gives the background rather than memory beside it.
  for (auto [x, row] : {std::pair{-1, 0}, {640, 0}, {0, -1}, {0, 200}, {INT32_MAX, INT32_MIN}})
    EXPECT_EQ(s.PixelAt(x, row), 0) << x << "," << row;
}

TEST_F(GraphicsSurfaceTest, ClippedLineKeepsThePatternPhaseOfItsTrueStart) {
  // The line starts 3 pixels left of the surface: x = 0 is its 4th pixel, x = 1 its 5th.
  s.Line(-3, 50, 100, 50, 6, 0x8888);
  for (int x = 0; x < 20; ++x) EXPECT_EQ(s.PixelAt(x, Bottom - 50), (x + 3) % 4 == 0 ? 6 : 0) << x;
  // A diagonal entering from far below the corner: its pixel (x, x) is pixel x + 1003 of the line.
  s.Clear(0);
  s.Line(-1003, -1003, 5000, 5000, 6, 0xC000);
  for (int x = 0; x < GraphicsSurface::Height; ++x)
    EXPECT_EQ(s.PixelAt(x, Bottom - x), (x + 1003) % 16 < 2 ? 6 : 0) << x;
  EXPECT_EQ(CountColour(6), 2 * 200 / 16 + 1);
}

TEST_F(GraphicsSurfaceTest, CharCellDrawsTheGlyphInsideItsCellOnly) {
  s.Clear(1);
  s.DrawCharCell(3, 5, 'A', 14, 4);  // pixel rows 16..23, columns 32..39
  const auto& glyph = Glyph8x8('A');
  int fg = 0, bg = 0;
  for (int row = 0; row < GraphicsSurface::Height; ++row)
    for (int x = 0; x < GraphicsSurface::Width; ++x) {
      bool inside = row >= 16 && row < 24 && x >= 32 && x < 40;
      int pixel = s.PixelAt(x, row);
      if (!inside) {
        ASSERT_EQ(pixel, 1) << x << "," << row;
        continue;
      }
      bool set = glyph[row - 16] & (0x80 >> (x - 32));
      ASSERT_EQ(pixel, set ? 14 : 4) << x << "," << row;
      ++(set ? fg : bg);
    }
  EXPECT_GT(fg, 0);
  EXPECT_GT(bg, 0);
  // Cells off the grid draw nothing.
  s.DrawCharCell(0, 1, 'A', 14, 4);
  s.DrawCharCell(26, 1, 'A', 14, 4);
  s.DrawCharCell(1, 81, 'A', 14, 4);
  EXPECT_EQ(CountColour(14) + CountColour(4), 64);
}

TEST_F(GraphicsSurfaceTest, ScrollMovesTextRowsUpByEightPixelRows) {
  s.DrawCharCell(2, 1, 'A', 15, 0);
  s.DrawCharCell(3, 2, 'B', 12, 0);
  s.SetPixel(639, 0, 9);  // text row 25, outside the scrolled rows
  s.ScrollTextRowsUp(1, 24);
  for (int gy = 0; gy < 8; ++gy)
    for (int gx = 0; gx < 8; ++gx) {
      EXPECT_EQ(s.PixelAt(gx, gy), Glyph8x8('A')[gy] & (0x80 >> gx) ? 15 : 0);
      EXPECT_EQ(s.PixelAt(8 + gx, 8 + gy), Glyph8x8('B')[gy] & (0x80 >> gx) ? 12 : 0);
      EXPECT_EQ(s.PixelAt(8 + gx, 16 + gy), 0);  // row 3 left behind blank
    }
  EXPECT_EQ(s.PixelAt(639, Bottom), 9);
  // Rows outside the grid are ignored rather than read past the surface.
  s.ScrollTextRowsUp(-5, 40);
  s.ScrollTextRowsUp(20, 3);
  EXPECT_EQ(s.PixelAt(639, Bottom), 0);
}

TEST(Glyph8x8, SpaceIsBlankLettersAndFullBlockAreDrawn) {
  auto lit = [](unsigned char ch) {
    const auto& g = Glyph8x8(ch);
    return std::count_if(g.begin(), g.end(), [](std::uint8_t row) { return row != 0; });
  };
  EXPECT_EQ(lit(' '), 0);
  EXPECT_EQ(lit(0), 0);
  for (unsigned char ch : {'A', 'g', '0', '#'}) EXPECT_GT(lit(ch), 0) << ch;
  EXPECT_NE(Glyph8x8('A'), Glyph8x8('B'));
  // The packaged font has the full block: every pixel of it is set.
  for (std::uint8_t row : Glyph8x8(0xDB)) EXPECT_EQ(row, 0xFF);
}

}  // namespace
}  // namespace tolvar
