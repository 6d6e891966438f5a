#include "platform/graphics_geometry.h"

#include <gtest/gtest.h>

namespace tolvar {
namespace {

TEST(GraphicsGeometry, PixelImageKeepsFourToThreeInWholeCellsAboveTheBottomRow) {
  struct Case {
    TerminalWindow window;
    GraphicsProtocol protocol;
    PixelImage image;
  };
  const Case cases[] = {
      // Height-bound: 4:3 of 59 rows of 20 pixels.
      {{200, 60, 10, 20}, GraphicsProtocol::Kitty, {157, 59, 1570, 1180}},
      // Width-bound: 80 columns of 8 pixels, 4:3 needs 480 pixel rows of the 99 x 16 available.
      {{80, 100, 8, 16}, GraphicsProtocol::Kitty, {80, 30, 640, 480}},
      // 4:3 would be 512 pixels wide: the text keeps its 8 pixel columns instead.
      {{80, 25, 8, 16}, GraphicsProtocol::Sixel, {80, 24, 640, 384}},
      {{300, 30, 8, 16}, GraphicsProtocol::Kitty, {80, 29, 640, 464}},
      // Sixel: whole bands of 6 pixel rows.
      {{100, 40, 9, 17}, GraphicsProtocol::Kitty, {98, 39, 882, 663}},
      {{100, 40, 9, 17}, GraphicsProtocol::Sixel, {98, 39, 882, 660}},
      // Sixel: at most 1000 x 1000 pixels; kitty takes the whole window.
      {{144, 47, 9, 19}, GraphicsProtocol::Sixel, {111, 39, 999, 738}},
      {{144, 47, 9, 19}, GraphicsProtocol::Kitty, {129, 46, 1161, 874}},
  };
  for (const Case& c : cases) {
    const auto image = PixelImageGeometry(c.window, c.protocol);
    ASSERT_TRUE(image) << c.window.cols << "x" << c.window.rows;
    EXPECT_EQ(*image, c.image) << c.window.cols << "x" << c.window.rows << ": " << image->cols << " "
                               << image->rows << " " << image->width << " " << image->height;
  }
}

TEST(GraphicsGeometry, NoPixelImageWithoutCellSizeInASmallWindowOrForTinyCells) {
  EXPECT_FALSE(PixelImageGeometry({120, 40, 0, 0}, GraphicsProtocol::Sixel));
  EXPECT_FALSE(PixelImageGeometry({79, 40, 10, 20}, GraphicsProtocol::Kitty));
  EXPECT_FALSE(PixelImageGeometry({80, 24, 10, 20}, GraphicsProtocol::Kitty));
  EXPECT_FALSE(PixelImageGeometry({80, 25, 2, 4}, GraphicsProtocol::Kitty));
  EXPECT_FALSE(PixelImageGeometry({-5, 1000000, 10, 20}, GraphicsProtocol::Sixel));
}

TEST(GraphicsGeometry, TextCellsLandOnTheCellsUnderTheirCentres) {
  const TerminalWindow window{80, 25, 8, 16};
  const PixelImage image{80, 24, 640, 384};
  EXPECT_EQ(TextCellInImage(image, window, 1, 1), (TerminalSpot{0, 0}));
  EXPECT_EQ(TextCellInImage(image, window, 25, 80), (TerminalSpot{23, 79}));
  EXPECT_EQ(TextCellInImage(image, window, 13, 41), (TerminalSpot{12, 40}));  // pixel row 192
  EXPECT_EQ(TextCellInImage(image, window, 7, 3), (TerminalSpot{6, 2}));     // pixel row 99.8
  EXPECT_EQ(TextCellInImage(image, TerminalWindow{}, 13, 41), (TerminalSpot{0, 0}));
}

}  // namespace
}  // namespace tolvar
