#include "platform/symbol_art_source.h"

#include <gtest/gtest.h>

#include <memory>

namespace tolvar {
namespace {

class SymbolArtSourceTest : public ::testing::Test {
 protected:
  SymbolArtSourceTest() { console.SetGraphicsMode(true); }

  static bool Drawn(const SymbolArtSource& source, int x, int y) {
    return source.shape[(static_cast<std::size_t>(y) * source.cols * 8 + x) * 4] == 255;
  }
  // Logical y of storage row `row`.
  static int Y(int row) { return 199 - row; }

  std::unique_ptr<Console> owned = std::make_unique<Console>();
  Console& console = *owned;
};

TEST_F(SymbolArtSourceTest, EachCellTakesItsCommonestColourAndOnlyThatColourIsShape) {
  GraphicsSurface& g = console.Graphics();
  g.Line(83, Y(8), 83, Y(15), 3);                      // a stick through cell (2, 11), 8 pixels
  g.Line(80, Y(12), 87, Y(12), 5, 0x8888);             // a dotted grid line across it, 2 pixels
  g.Line(8, Y(0), 15, Y(0), 9);                        // cell (1, 2): 8 blue pixels...
  g.Line(8, Y(1), 15, Y(1), 12);                       // ...and 8 red ones: the lower number wins
  const SymbolArtSource source = PrepareSymbolArt(console, 80, 25);
  ASSERT_EQ(source.ink.size(), 80u * 25);
  ASSERT_EQ(source.shape.size(), 640u * 200 * 4);
  EXPECT_EQ(source.ink[1 * 80 + 10], 3);
  EXPECT_TRUE(Drawn(source, 83, 8));
  EXPECT_FALSE(Drawn(source, 80, 12));  // the grid dot has another colour than the cell
  EXPECT_EQ(source.ink[1], 9);
  EXPECT_TRUE(Drawn(source, 8, 0));
  EXPECT_FALSE(Drawn(source, 8, 1));
  EXPECT_EQ(source.ink[0], 0);
  EXPECT_FALSE(Drawn(source, 0, 0));
}

TEST_F(SymbolArtSourceTest, TextCellsAreLeftToTheFrontEnd) {
  console.Graphics().Line(0, Y(4), 639, Y(4), 2);
  PrintAt(console, 1, 3, "Zoom", 9, 0);
  const SymbolArtSource source = PrepareSymbolArt(console, 100, 30);
  EXPECT_EQ(source.ink[0], 2);  // the line outside the text
  for (int col = 3; col <= 5; ++col) EXPECT_EQ(source.ink[col], 0) << col;  // under "Zoom"
}

TEST_F(SymbolArtSourceTest, CellsNoSymbolMatchedBecomeLinesOrDots) {
  GraphicsSurface& g = console.Graphics();
  g.Line(5, Y(0), 5, Y(7), 3);                   // cell 1: a solid stick off the centre
  g.Line(8, Y(4), 15, Y(4), 5, 0x8888);          // cell 2: a dotted line drawn as a plain one
  g.Line(16, Y(3), 23, Y(3), 5);                 // cell 3: a solid horizontal line
  g.SetPixel(25, Y(1), 7);                       // cell 4: scattered dots
  g.SetPixel(30, Y(6), 7);
  g.Line(33, Y(0), 33, Y(2), 7);                 // cell 5: a short stick
  g.Line(46, Y(6), 46, Y(7), 7);                 // cell 6: the end of a stick, two pixels high
  const SymbolArtSource source = PrepareSymbolArt(console, 80, 25);
  // No dotted symbols: they read as grid lines, which the art leaves out.
  const char32_t expected[] = {U'\u2502', U'\u2500', U'\u2500', U'\u00B7', U'\u2502', U'\u2502', U' '};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(SparseInkSymbol(source, col, 0, true), expected[col]) << col;
  const char32_t ascii[] = {U'|', U'-', U'-', U'.', U'|', U'|', U' '};
  for (int col = 0; col < 7; ++col) EXPECT_EQ(SparseInkSymbol(source, col, 0, false), ascii[col]) << col;
  EXPECT_EQ(SparseInkSymbol(source, 80, 0, true), U' ');
  EXPECT_EQ(SparseInkSymbol(source, 0, -1, true), U' ');
}

// A message on a coloured background (row 23 on a plot screen) leaves no colour beside it when
// its cells are scaled up.
TEST_F(SymbolArtSourceTest, TextBackgroundsDoNotBleedIntoTheArt) {
  PrintAt(console, 23, 14, "Path not found", 14, 4);
  const SymbolArtSource source = PrepareSymbolArt(console, 120, 40);
  for (std::size_t i = 0; i < source.ink.size(); ++i) EXPECT_EQ(source.ink[i], 0) << i;
}

TEST_F(SymbolArtSourceTest, NothingForAnEmptyWindow) {
  const SymbolArtSource source = PrepareSymbolArt(console, 0, 25);
  EXPECT_TRUE(source.shape.empty());
  EXPECT_TRUE(source.ink.empty());
  EXPECT_EQ(SparseInkSymbol(source, 0, 0, true), U' ');
}

}  // namespace
}  // namespace tolvar
