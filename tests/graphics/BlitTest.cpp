// The image blits on small memory images: plain 16-bit, keyed 8-bit, the scaled 8-to-16 copy with
// its shadow index in both screen formats, every clipped edge, hidden rectangles, scroll offsets
// and the wrap-around copy.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/Point.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

namespace {

// Draws tiny images with known pixel values onto small destinations and compares the pixels that
// result. Sources are numbered so that a value tells which source pixel it came from, and
// destinations are first filled with a value that reveals stray or missing writes.
// CVideo::_RGBFormat is shared by the whole program, so it is put back to 0 before and after each
// test, which lets the shadow tests change it freely.
class BlitTest : public ::testing::Test {
 protected:
  void SetUp() override { CVideo::_RGBFormat = 0; }
  void TearDown() override { CVideo::_RGBFormat = 0; }
};

// A 4 x 4 16-bit source without key pixels, pixel (x, y) = 100 + 4y + x.
std::unique_ptr<CImage> Source16() {
  auto image = std::make_unique<CImage>(4, 4, 16);
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 4; ++x) image->SetPixel16(x, y, static_cast<uint16_t>(100 + 4 * y + x));
  // The key flag is not kept by SetPixel16 here but set from a scan, so the scan comes after the
  // last pixel is written.
  image->SetHasKeyPixels(image->ScanTransparency());
  return image;
}

struct PlacementCase {
  const char* name;
  int x, y;
  int drawn;  // the result of Draw
  // Where source (0, 0) lands after the even rounding; the visible window in the destination.
  int originX, originY;
  // Right and bottom are exclusive: CRect(2, 2, 6, 6) holds columns and rows 2 to 5. An empty
  // rectangle expects an untouched destination.
  CRect visible;
};

class BlitPlacement : public BlitTest, public ::testing::WithParamInterface<PlacementCase> {};

TEST_P(BlitPlacement, SixteenBitCopyLandsInsideTheDestination) {
  const PlacementCase& c = GetParam();
  auto source = Source16();
  CImage dest(8, 8, 16);
  // Source values run from 100 to 115, so 0 can only mean a pixel that was not drawn.
  dest.Fill16Bit(0);
  EXPECT_EQ(source->Draw(c.x, c.y, nullptr, &dest, nullptr), c.drawn);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // For "left edge" at (-2, 1), destination (0, 1) expects 100 + 4 * 0 + (0 + 2) = 102, the
      // third pixel of the source's first row.
      const uint16_t want = c.visible.Contains(x, y)
                                ? static_cast<uint16_t>(100 + 4 * (y - c.originY) + (x - c.originX))
                                : 0;
      ASSERT_EQ(dest.GetPixel16(x, y), want) << c.name << " at " << x << "," << y;
    }
}

// The 4 x 4 image on an 8 x 8 destination crosses each edge, then lies wholly outside. At x -2 two
// columns remain; at x -4 none do, and Draw returns 0.
INSTANTIATE_TEST_SUITE_P(
    Edges, BlitPlacement,
    ::testing::Values(PlacementCase{"inside", 2, 2, 1, 2, 2, CRect(2, 2, 6, 6)},
                      PlacementCase{"odd x goes left", 3, 1, 1, 2, 1, CRect(2, 1, 6, 5)},
                      PlacementCase{"left edge", -2, 1, 1, -2, 1, CRect(0, 1, 2, 5)},
                      PlacementCase{"top edge", 2, -3, 1, 2, -3, CRect(2, 0, 6, 1)},
                      PlacementCase{"right edge", 6, 0, 1, 6, 0, CRect(6, 0, 8, 4)},
                      PlacementCase{"bottom edge", 0, 6, 1, 0, 6, CRect(0, 6, 4, 8)},
                      PlacementCase{"corner", -2, -2, 1, -2, -2, CRect(0, 0, 2, 2)},
                      PlacementCase{"far right", 8, 0, 0, 0, 0, CRect()},
                      PlacementCase{"far below", 0, 9, 0, 0, 0, CRect()},
                      PlacementCase{"far left", -4, 0, 0, 0, 0, CRect()}),
    [](const auto& info) {
      // GoogleTest does not accept spaces in the names of parameterized tests, so they become
      // underscores.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(BlitTest, ClipRectangleIsEvenedAndBoundsTheCopy) {
  auto source = Source16();
  CImage dest(8, 8, 16);
  dest.Fill16Bit(0);
  CRect clip(3, 1, 7, 3);
  EXPECT_EQ(source->Draw(0, 0, &clip, &dest, nullptr), 1);
  // Draw writes the evened rectangle back to the caller: left 3 becomes 2 and right 7 becomes 6,
  // while the rows stay as given.
  EXPECT_EQ(clip, CRect(2, 1, 6, 3));
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) {
      // The clip allows columns 2 to 5 but the image ends at column 3, so only columns 2 and 3 of
      // rows 1 and 2 are drawn.
      const bool in = x >= 2 && x < 4 && y >= 1 && y < 3;
      EXPECT_EQ(dest.GetPixel16(x, y), in ? 100 + 4 * y + x : 0) << x << "," << y;
    }
}

TEST_F(BlitTest, SourceRectangleOutsideTheImageNeverReadsPastIt) {
  auto source = Source16();
  CImage dest(8, 8, 16);
  dest.Fill16Bit(0);
  // A rectangle reaching past every side of the 4 x 4 source reads only its pixels.
  EXPECT_EQ(source->Draw(0, 0, CRect(-2, -2, 40, 40), nullptr, &dest, nullptr), 1);
  // The part of the rectangle before the source still takes up room: starting at -2 moves source
  // (0, 0) to destination (2, 2), and its last pixel to (5, 5).
  EXPECT_EQ(dest.GetPixel16(2, 2), 100);
  EXPECT_EQ(dest.GetPixel16(5, 5), 115);
  EXPECT_EQ(dest.GetPixel16(6, 6), 0);
}

TEST_F(BlitTest, HiddenRectangleSkipsOnlyAWhollyCoveredDraw) {
  auto source = Source16();
  CImage dest(8, 8, 16);
  dest.Fill16Bit(0);
  CRect covering(0, 0, 8, 8);
  EXPECT_EQ(source->Draw(2, 2, nullptr, &dest, &covering), 0);
  EXPECT_EQ(dest.GetPixel16(2, 2), 0);
  // The image covers columns 2 to 5, and this rectangle starts at 3. Column 2 stays in view, so
  // the draw must go ahead.
  CRect partial(3, 0, 8, 8);
  EXPECT_EQ(source->Draw(2, 2, nullptr, &dest, &partial), 1);
  EXPECT_EQ(dest.GetPixel16(2, 2), 100);
}

TEST_F(BlitTest, KeyedSixteenBitPixelsAndAClearedImageDrawNothing) {
  CImage source(4, 2, 16);
  source.Fill16Bit(7);
  source.SetPixel16(1, 0, CVideo::TransparentColour());
  // Scanned after the key pixel is set; the flag then makes the copy leave the destination's 9 at
  // column 1.
  source.SetHasKeyPixels(source.ScanTransparency());
  ASSERT_TRUE(source.HasKeyPixels());
  CImage dest(4, 2, 16);
  dest.Fill16Bit(9);
  source.Draw(0, 0, nullptr, &dest, nullptr);
  EXPECT_EQ(dest.GetPixel16(0, 0), 7);
  EXPECT_EQ(dest.GetPixel16(1, 0), 9);

  CImage cleared(4, 2, 16);
  cleared.Clear();
  cleared.SetHasKeyPixels(cleared.ScanTransparency());
  // Filled again, because the first draw left 7s behind.
  dest.Fill16Bit(9);
  cleared.Draw(0, 0, nullptr, &dest, nullptr);
  for (int x = 0; x < 4; ++x) EXPECT_EQ(dest.GetPixel16(x, 1), 9);
}

TEST_F(BlitTest, UnkeyedSixPixelRowsAreCopiedWhole) {
  CImage source(6, 1, 16);
  for (int x = 0; x < 6; ++x) source.SetPixel16(x, 0, static_cast<uint16_t>(x + 1));
  source.SetHasKeyPixels(false);
  // Two columns wider than the source, so a copy running past the sixth pixel would show at column
  // 6.
  CImage dest(8, 1, 16);
  dest.Fill16Bit(0);
  source.Draw(0, 0, nullptr, &dest, nullptr);
  for (int x = 0; x < 6; ++x) EXPECT_EQ(dest.GetPixel16(x, 0), x + 1);
  EXPECT_EQ(dest.GetPixel16(6, 0), 0);
}

TEST_F(BlitTest, ScaledSixteenBitCopyTakesEveryOtherPixel) {
  auto source = Source16();
  source->SetScale(1);
  CImage dest(4, 4, 16);
  dest.Fill16Bit(0);
  source->Draw(0, 0, nullptr, &dest, nullptr);
  // Scale 1 takes columns 0 and 2 of rows 0 and 2, giving 100, 102, 108 and 110; the 4 x 4 image
  // shrinks to 2 x 2 and column 2 stays empty.
  EXPECT_EQ(dest.GetPixel16(0, 0), 100);
  EXPECT_EQ(dest.GetPixel16(1, 0), 102);
  EXPECT_EQ(dest.GetPixel16(0, 1), 108);
  EXPECT_EQ(dest.GetPixel16(1, 1), 110);
  EXPECT_EQ(dest.GetPixel16(2, 0), 0);
}

TEST_F(BlitTest, EightToEightSkipsIndexZeroAndCopiesTheShadowIndex) {
  CImage source(4, 1, 8);
  uint8_t* p = source.Lock();
  p[0] = 0;
  p[1] = 1;
  p[2] = 5;
  p[3] = 6;
  source.Unlock();
  CImage dest(6, 1, 8);
  dest.Fill8Bit(9);
  // x 3 is drawn at 2; the right edge cuts the last two columns.
  EXPECT_EQ(source.Draw(3, 0, nullptr, &dest, nullptr), 1);
  const uint8_t* d = dest.Lock();
  // The four source columns land at 2 to 5. Index 0 leaves the 9 at column 2, and index 1 is
  // copied like 5 and 6, since an 8-bit destination gets no darkening.
  EXPECT_EQ(std::vector<uint8_t>(d, d + 6), (std::vector<uint8_t>{9, 9, 9, 1, 5, 6}));
  dest.Unlock();
}

// The shadowed value is the background with each colour channel halved. In format 1, 0x7FFF has
// channels 31, 31, 31, which become 15, 15, 15, or 0x3DEF; in format 0, 0xFFFF has 31, 63, 31,
// which become 15, 31, 15, or 0x7BEF.
struct ShadowCase {
  int format;
  uint16_t background;
  uint16_t shadowed;
};

class ShadowFormats : public BlitTest, public ::testing::WithParamInterface<ShadowCase> {};

TEST_P(ShadowFormats, EightToSixteenKeysShadowsAndConverts) {
  const ShadowCase& c = GetParam();
  CVideo::_RGBFormat = c.format;
  std::vector<uint16_t> table(256);
  // Adding 0x100 tells a converted pixel from a raw index. Entries 0 and 1 must not show up, as
  // those indexes mean "skip" and "shadow".
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(0x100 + i);
  CImage source(4, 2, 8);
  uint8_t* p = source.Lock();
  const uint8_t rows[2][4] = {{0, 1, 2, 3}, {4, 5, 1, 0}};
  for (int y = 0; y < 2; ++y)
    for (int x = 0; x < 4; ++x) p[y * source.GetPitch() + x] = rows[y][x];
  source.Unlock();
  source.SetPaletteTable(table.data());
  CImage dest(4, 2, 16);
  dest.Fill16Bit(c.background);
  source.Draw(0, 0, nullptr, &dest, nullptr);
  // On a 565 screen the pictures appear as on a 555 one: nothing vanishes.
  EXPECT_EQ(dest.GetPixel16(0, 0), c.background);
  EXPECT_EQ(dest.GetPixel16(1, 0), c.shadowed);
  EXPECT_EQ(dest.GetPixel16(2, 0), 0x102);
  EXPECT_EQ(dest.GetPixel16(3, 0), 0x103);
  EXPECT_EQ(dest.GetPixel16(0, 1), 0x104);
  EXPECT_EQ(dest.GetPixel16(2, 1), c.shadowed);
  EXPECT_EQ(dest.GetPixel16(3, 1), c.background);
}

INSTANTIATE_TEST_SUITE_P(Formats, ShadowFormats,
                         ::testing::Values(ShadowCase{1, 0x7FFF, 0x3DEF},
                                           ShadowCase{0, 0xFFFF, 0x7BEF}));

TEST_F(BlitTest, ScaledEightToSixteenWrapsAtTheRightAndBottom) {
  std::vector<uint16_t> table(256);
  // The table maps each index to itself, so destination pixels can be read directly as source
  // values.
  for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(i);
  CImage source(8, 4, 8);
  uint8_t* p = source.Lock();
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 8; ++x)
      p[y * source.GetPitch() + x] = static_cast<uint8_t>(10 + 10 * y + x);
  source.Unlock();
  source.SetPaletteTable(table.data());
  source.SetScale(1);
  CImage dest(4, 4, 16);
  dest.Fill16Bit(0);
  // Four columns and two rows at scale 1; from (2, 2) they reach round to columns 0 and 1.
  source.proc_SpriteMacro(2, 3, CRect(0, 0, 8, 4), &dest, 1);
  // Source columns 0, 2, 4 and 6 start at destination column 2 and go on at column 0, giving 10,
  // 12, 14, 16 along row 3. Source row 2 would fall on row 4 and wraps to row 0, giving 30 and 36.
  EXPECT_EQ(dest.GetPixel16(2, 3), 10);
  EXPECT_EQ(dest.GetPixel16(3, 3), 12);
  EXPECT_EQ(dest.GetPixel16(0, 3), 14);
  EXPECT_EQ(dest.GetPixel16(1, 3), 16);
  EXPECT_EQ(dest.GetPixel16(2, 0), 30);
  EXPECT_EQ(dest.GetPixel16(1, 0), 36);
  // A step wider than the source draws nothing.
  CImage narrow(2, 4, 8);
  narrow.Fill8Bit(5);
  narrow.SetPaletteTable(table.data());
  // Cleared so that both checks that follow can read 0 as "nothing drawn".
  dest.Fill16Bit(0);
  narrow.proc_SpriteMacro(0, 0, CRect(0, 0, 2, 4), &dest, 1);
  EXPECT_EQ(dest.GetPixel16(0, 0), 0);
  // Scales past 4 draw nothing.
  source.proc_SpriteMacro(0, 0, CRect(0, 0, 8, 4), &dest, 5);
  EXPECT_EQ(dest.GetPixel16(0, 0), 0);
}

TEST_F(BlitTest, ScrollOffsetWrapsOnceAndMovesWhatIsDrawn) {
  CImage dest(100, 10, 16);
  dest.SetScrollOffset(-1, 0);
  // On a width of 100, -1 becomes 99. The width is taken off only once, so 250 becomes 150, not
  // 50.
  EXPECT_EQ(dest.GetScrollX(), 99);
  dest.SetScrollOffset(250, 0);
  EXPECT_EQ(dest.GetScrollX(), 150);
  // Back to zero first, because the relative call adds to the present offset.
  dest.SetScrollOffset(0, 0);
  dest.SetScrollOffsetRelative(96, 4);
  dest.Fill16Bit(0);
  auto source = Source16();
  source->Draw(0, 0, nullptr, &dest, nullptr);
  // A draw at (0, 0) lands at the offset (96, 4), and its four columns just fit up to column 99.
  EXPECT_EQ(dest.GetPixel16(96, 4), 100);
  EXPECT_EQ(dest.GetPixel16(99, 7), 115);
}

TEST_F(BlitTest, BlitScrollPutsTheSplitFirst) {
  auto source = Source16();
  CImage dest(4, 3, 16);
  dest.Fill16Bit(0);
  source->BlitScroll(0, 0, 1, 2, &dest);
  // Row 0 of the destination is source row 2 from column 1 round to column 0.
  EXPECT_EQ(dest.GetPixel16(0, 0), 109);
  EXPECT_EQ(dest.GetPixel16(3, 0), 108);
  EXPECT_EQ(dest.GetPixel16(0, 2), 101);
}

// Wherever the image lands, partly outside the destination included, each destination pixel it
// covers holds the source pixel (splitX + column, splitY + row), both taken round the image.
TEST_F(BlitTest, BlitScrollClipsAtEveryEdgeAndKeepsTheWrap) {
  struct Case {
    int x, y, splitX, splitY;
  };
  // The cases cut the image at the left, right and top, leave it whole without a split, and cut it
  // at the left and bottom together, where one column and two rows remain.
  for (const Case c : {Case{-1, 0, 1, 2}, Case{3, 1, 3, 0}, Case{0, -2, 2, 3}, Case{1, 1, 0, 0},
                       Case{-3, 4, 2, 1}}) {
    auto source = Source16();
    CImage dest(6, 6, 16);
    dest.Fill16Bit(0);
    source->BlitScroll(c.x, c.y, c.splitX, c.splitY, &dest);
    for (int dy = 0; dy < 6; ++dy)
      for (int dx = 0; dx < 6; ++dx) {
        const int col = dx - c.x, row = dy - c.y;
        const bool covered = col >= 0 && col < 4 && row >= 0 && row < 4;
        // Covered pixels have a column and row of 0 or more, so the remainders are not negative.
        // For (3, 1) split (3, 0), destination (4, 1) is column 1, and (3 + 1) % 4 = 0 gives 100.
        const int want = covered ? 100 + 4 * ((c.splitY + row) % 4) + (c.splitX + col) % 4 : 0;
        EXPECT_EQ(dest.GetPixel16(dx, dy), want)
            << "at " << c.x << "," << c.y << " split " << c.splitX << "," << c.splitY << " pixel "
            << dx << "," << dy;
      }
  }
  // One worked by hand: at (-1, 0) split (1, 2), destination (0, 0) is source column 2 of row 2.
  auto source = Source16();
  CImage dest(6, 6, 16);
  dest.Fill16Bit(0);
  source->BlitScroll(-1, 0, 1, 2, &dest);
  EXPECT_EQ(dest.GetPixel16(0, 0), 110);
  EXPECT_EQ(dest.GetPixel16(2, 0), 108);
  EXPECT_EQ(dest.GetPixel16(3, 0), 0);
}

TEST_F(BlitTest, HitTestAndAreaClear) {
  CImage eight(4, 1, 8);
  uint8_t* p = eight.Lock();
  p[0] = 0;
  p[1] = 1;
  p[2] = 2;
  eight.Unlock();
  // Both special indexes, 0 and 1, count as transparent for the hit test, while a point outside
  // the image does not.
  EXPECT_TRUE(eight.IsPixelTransparent(0, 0));
  EXPECT_TRUE(eight.IsPixelTransparent(1, 0));
  EXPECT_FALSE(eight.IsPixelTransparent(2, 0));
  EXPECT_FALSE(eight.IsPixelTransparent(9, 0));
  CImage sixteen(4, 4, 16);
  sixteen.Fill16Bit(3);
  EXPECT_FALSE(sixteen.ScanTransparency());
  // The key goes into the very last pixel, so a scan that stopped early would miss it.
  sixteen.SetPixel16(3, 3, CVideo::TransparentColour());
  EXPECT_TRUE(sixteen.ScanTransparency());
  EXPECT_TRUE(sixteen.IsPixelTransparent(3, 3));
  // Both corners belong to the area, and the second lies past the right edge. Columns 1 to 3 of
  // rows 1 and 2 are meant, so column 0 and row 3 keep their 3.
  CPoint a{1, 1}, b{9, 2};
  sixteen.ClearArea(a, b);
  EXPECT_EQ(sixteen.GetPixel16(0, 1), 3);
  EXPECT_EQ(sixteen.GetPixel16(1, 1), 0);
  EXPECT_EQ(sixteen.GetPixel16(3, 2), 0);
  EXPECT_EQ(sixteen.GetPixel16(1, 3), 3);
}

}  // namespace
