// Run-length sprite images: the tokens the encoder writes, the four ways of drawing them with
// their blend tables in both screen formats, scaling, and clipping at every edge.
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "graphics/Video.h"
#include "graphics/imagebase.h"

namespace {

using Bytes = std::vector<uint8_t>;

// An 8-bit image of the given rows (all the same length).
std::unique_ptr<CImage> Strip(const std::vector<Bytes>& rows) {
  // The first row sets the width, so there must be at least one row and none may be longer than
  // the first.
  auto image =
      std::make_unique<CImage>(static_cast<int>(rows[0].size()), static_cast<int>(rows.size()), 8);
  uint8_t* p = image->Lock();
  // Rows are stepped by the pitch, which may be larger than the width.
  for (size_t y = 0; y < rows.size(); ++y)
    for (size_t x = 0; x < rows[y].size(); ++x) p[y * image->GetPitch() + x] = rows[y][x];
  image->Unlock();
  return image;
}

class RLETest : public ::testing::Test {
 protected:
  // Each palette entry carries its own index, so a drawn pixel tells where it came from: 0x1005 is
  // index 5. The table is a member and therefore outlives the images local to a test.
  void SetUp() override {
    CVideo::_RGBFormat = 0;
    CImageBase::InitAlpha();
    for (int i = 0; i < 256; ++i) table[i] = static_cast<uint16_t>(0x1000 + i);
  }
  // The screen format is static; a test that switches to 555 would otherwise pass it on to the
  // next one.
  void TearDown() override { CVideo::_RGBFormat = 0; }
  uint16_t table[256];
};

struct EncodeCase {
  const char* name;
  Bytes row;
  int frames;
  Bytes tokens;  // of frame 0
};

class Encoding : public RLETest, public ::testing::WithParamInterface<EncodeCase> {};

TEST_P(Encoding, WritesTheTokens) {
  const EncodeCase& c = GetParam();
  auto image = Strip({c.row});
  ASSERT_TRUE(image->Encode(c.frames));
  ASSERT_NE(image->GetRLE(), nullptr);
  EXPECT_EQ(image->GetRLE()->frames[0].bytes, c.tokens) << c.name;
  // Encoding replaces the raw pixels with the token streams, which leaves nothing for a second
  // call to encode.
  EXPECT_FALSE(image->HasPixels());
  EXPECT_FALSE(image->Encode(1));  // once only
}

// Parentheses give n copies of v; braces would ask for a list of elements instead.
Bytes Repeat(int n, uint8_t v) { return Bytes(static_cast<size_t>(n), v); }

// The top two bits of a token give its kind and the low six a count of at most 63: 0x00 skips
// index 0, 0x40 is shadow (index 1), 0x80 repeats the one byte that follows, 0xC0 is followed by
// that many literal bytes. So 100 skips become 0x3F + 0x25 = 63 + 37. The last pixel of a frame's
// row leaves the literal and becomes a run of one, as in 0xC1, 3, 0x81, 4.
INSTANTIATE_TEST_SUITE_P(
    Rows, Encoding,
    ::testing::Values(EncodeCase{"hundred skips", Repeat(100, 0), 1, {0x3F, 0x25}},
                      EncodeCase{
                          "literal run skip", {5, 6, 7, 7, 7, 0}, 1, {0xC2, 5, 6, 0x83, 7, 0x01}},
                      EncodeCase{"row end leaves the literal", {3, 4, 9, 9}, 2, {0xC1, 3, 0x81, 4}},
                      EncodeCase{"seventy of nine", Repeat(70, 9), 1, {0xBF, 9, 0x87, 9}},
                      EncodeCase{"shadows", {1, 1, 1, 2}, 1, {0x43, 0x81, 2}}));

TEST_F(RLETest, EncodeRefusesSixteenBitImages) {
  CImage image(4, 4, 16);
  EXPECT_FALSE(image.Encode(1));
  EXPECT_TRUE(image.HasPixels());
}

TEST_F(RLETest, NormalDrawingConvertsShadowsAndKeepsItsPlaceAtOddX) {
  auto image = Strip({{0, 1, 2, 3}, {4, 4, 0, 5}});
  image->SetPaletteTable(table);
  ASSERT_TRUE(image->Encode(1));
  CImage dest(8, 3, 16);
  dest.Fill16Bit(0xFFFF);
  EXPECT_EQ(image->Draw(3, 1, nullptr, &dest, nullptr), 1);
  EXPECT_EQ(dest.GetPixel16(3, 1), 0xFFFF);  // skip
  EXPECT_EQ(dest.GetPixel16(4, 1), 0x7BEF);  // shadow over 565 white
  EXPECT_EQ(dest.GetPixel16(5, 1), 0x1002);
  EXPECT_EQ(dest.GetPixel16(6, 1), 0x1003);
  EXPECT_EQ(dest.GetPixel16(3, 2), 0x1004);
  EXPECT_EQ(dest.GetPixel16(5, 2), 0xFFFF);
  EXPECT_EQ(dest.GetPixel16(6, 2), 0x1005);
  EXPECT_EQ(dest.GetPixel16(2, 1), 0xFFFF);
  // The format is read when drawing, so the image encoded under 565 needs no new encoding. The
  // shadow halves each channel: 31 becomes 15 in 555, while the six-bit green of 565 above went
  // from 63 to 31.
  CVideo::_RGBFormat = 1;
  dest.Fill16Bit(0x7FFF);
  image->Draw(0, 0, nullptr, &dest, nullptr);
  EXPECT_EQ(dest.GetPixel16(1, 0), 0x3DEF);
}

TEST_F(RLETest, FramesAreChosenByTheSourceRectangle) {
  auto image = Strip({{7, 7, 8, 8}});
  image->SetPaletteTable(table);
  ASSERT_TRUE(image->Encode(2));
  CImage dest(4, 1, 16);
  dest.Fill16Bit(0);
  // Two frames over four columns are 2 wide each, so a rectangle starting at column 2 picks frame
  // 1. It is still drawn at the destination's own x of 0.
  image->Draw(0, 0, CRect(2, 0, 4, 1), nullptr, &dest, nullptr);
  EXPECT_EQ(dest.GetPixel16(0, 0), 0x1008);
  EXPECT_EQ(dest.GetPixel16(1, 0), 0x1008);
  EXPECT_EQ(image->GetRLE()->currentFrame, 1);
}

// The value drawn is what Draw returns: 1 as long as part of the frame is visible, 0 when none is.
// In a destination 6 wide, x = 4 still shows two columns and x = 6 shows none.
struct ClipCase {
  const char* name;
  int x, y;
  int drawn;
};

class RLEClipping : public RLETest, public ::testing::WithParamInterface<ClipCase> {};

// A 4 x 4 frame whose pixel (x, y) is index 10 + 4y + x; every visible pixel lands where it
// belongs and none outside the destination.
TEST_P(RLEClipping, DrawsOnlyInsideTheDestination) {
  const ClipCase& c = GetParam();
  std::vector<Bytes> rows;
  // Indices 10 to 25 avoid 0 and 1, so no pixel is a skip or a shadow. Each row becomes a literal
  // of three and a run of one, and the corner case at x = -1 has to start inside the literal.
  for (int y = 0; y < 4; ++y) {
    Bytes row;
    for (int x = 0; x < 4; ++x) row.push_back(static_cast<uint8_t>(10 + 4 * y + x));
    rows.push_back(row);
  }
  auto image = Strip(rows);
  image->SetPaletteTable(table);
  ASSERT_TRUE(image->Encode(1));
  CImage dest(6, 6, 16);
  dest.Fill16Bit(0);
  EXPECT_EQ(image->Draw(c.x, c.y, nullptr, &dest, nullptr), c.drawn) << c.name;
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 6; ++x) {
      // Maps back to the frame: for the corner case, destination (0, 0) is source (1, 3), index 10
      // + 12 + 1 = 23.
      const int sx = x - c.x, sy = y - c.y;
      const bool in = sx >= 0 && sx < 4 && sy >= 0 && sy < 4;
      ASSERT_EQ(dest.GetPixel16(x, y), in ? 0x1000 + 10 + 4 * sy + sx : 0)
          << c.name << " at " << x << "," << y;
    }
}

INSTANTIATE_TEST_SUITE_P(Edges, RLEClipping,
                         ::testing::Values(ClipCase{"inside", 1, 1, 1}, ClipCase{"left", -3, 2, 1},
                                           ClipCase{"top", 1, -2, 1}, ClipCase{"right", 4, 0, 1},
                                           ClipCase{"bottom", 0, 5, 1},
                                           ClipCase{"corner", -1, -3, 1},
                                           ClipCase{"gone", 6, 0, 0}));

TEST_F(RLETest, ScaleOneDrawsEveryOtherColumnAndRow) {
  std::vector<Bytes> rows;
  for (int y = 0; y < 4; ++y) {
    Bytes row;
    for (int x = 0; x < 4; ++x) row.push_back(static_cast<uint8_t>(10 + 4 * y + x));
    rows.push_back(row);
  }
  auto image = Strip(rows);
  image->SetPaletteTable(table);
  ASSERT_TRUE(image->Encode(1));
  // Scale 1 halves both directions: destination (x, y) shows source (2x, 2y), so (1, 1) is index
  // 10 + 8 + 2 = 20. Only 2 x 2 pixels are written and the rest stay 0.
  image->SetScale(1);
  CImage dest(4, 4, 16);
  dest.Fill16Bit(0);
  image->Draw(0, 0, nullptr, &dest, nullptr);
  EXPECT_EQ(dest.GetPixel16(0, 0), 0x1000 + 10);
  EXPECT_EQ(dest.GetPixel16(1, 0), 0x1000 + 12);
  EXPECT_EQ(dest.GetPixel16(0, 1), 0x1000 + 18);
  EXPECT_EQ(dest.GetPixel16(1, 1), 0x1000 + 20);
  EXPECT_EQ(dest.GetPixel16(2, 0), 0);
  EXPECT_EQ(dest.GetPixel16(0, 2), 0);
}

// The multiply and alpha cases blend by the index itself and leave sourceColour at 0; only the
// opacity cases look up the palette colour.
struct BlendCase {
  const char* name;
  int type;
  int format;
  uint8_t value;
  int opacity;
  uint16_t sourceColour;  // the palette colour of value
  uint16_t background;
  uint16_t want;
};

class Blends : public RLETest, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(Blends, MixWithTheDestination) {
  const BlendCase& c = GetParam();
  // SetUp built the blend tables under format 0; the 555 cases use those same tables.
  CVideo::_RGBFormat = c.format;
  table[c.value] = c.sourceColour;
  auto image = Strip({{c.value, c.value}});
  image->SetPaletteTable(table);
  ASSERT_TRUE(image->Encode(1));
  image->SetImageType(c.type);
  image->SetOpacity(c.opacity);
  CImage dest(2, 1, 16);
  dest.Fill16Bit(c.background);
  image->Draw(0, 0, nullptr, &dest, nullptr);
  EXPECT_EQ(dest.GetPixel16(0, 0), c.want) << c.name;
}

// In 565 green goes through the same five-bit tables and is then doubled, so its lowest bit is
// lost: halved white has green 2 x 15 = 30, giving 0x7BCF, not the 0x7BEF of a shadow. The alpha 0
// case keeps its background because index 0 was already encoded as a skip.
INSTANTIATE_TEST_SUITE_P(
    Tables, Blends,
    ::testing::Values(
        BlendCase{"multiply 255 leaves", kImageMultiply, 1, 255, 0, 0, 0x7FFF, 0x7FFF},
        BlendCase{"multiply 128 halves 555", kImageMultiply, 1, 128, 0, 0, 0x7FFF, 0x3DEF},
        BlendCase{"multiply 128 halves 565", kImageMultiply, 0, 128, 0, 0, 0xFFFF, 0x7BCF},
        BlendCase{"alpha 0 leaves", kImageAlpha, 1, 0, 0, 0, 0x1234, 0x1234},
        BlendCase{"alpha 255 over black 555", kImageAlpha, 1, 255, 0, 0, 0x0000, 0x7FFF},
        BlendCase{"alpha 255 over black 565", kImageAlpha, 0, 255, 0, 0, 0x0000, 0xFFDF},
        BlendCase{"opacity 0 leaves", kImageOpacity, 1, 7, 0, 0x7FFF, 0x0000, 0x0000},
        BlendCase{"opacity 16 halfway 555", kImageOpacity, 1, 7, 16, 0x7FFF, 0x0000, 0x3DEF},
        BlendCase{"opacity 16 halfway 565", kImageOpacity, 0, 7, 16, 0xFFFF, 0x0000, 0x7BCF}),
    [](const auto& info) {
      // Google Test accepts only letters, digits and underscores in these names, and they must
      // stay unique once the spaces are replaced.
      std::string name = info.param.name;
      for (char& ch : name)
        if (ch == ' ') ch = '_';
      return name;
    });

TEST_F(RLETest, BlendTablesHoldTheirFormulas) {
  // Tables are indexed as row x 32 + column, both five-bit values from 0 to 31. The last entry of
  // _Transtab is 30, so even opacity 31 stays one step short of the full colour.
  EXPECT_EQ(CImageBase::_Multiplytab[31 * 32 + 16], 15);
  EXPECT_EQ(CImageBase::_Alphatab[31 * 32 + 0], 31);
  EXPECT_EQ(CImageBase::_Alphatab[0 * 32 + 31], 31);
  EXPECT_EQ(CImageBase::_Alphatab[0], 0);
  EXPECT_EQ(CImageBase::_Transtab[31 * 32 + 31], 30);
  // The alpha table is symmetric, so source and destination may be looked up in either order.
  for (int a = 0; a < 32; ++a)
    for (int b = 0; b < 32; ++b)
      ASSERT_EQ(CImageBase::_Alphatab[a * 32 + b], CImageBase::_Alphatab[b * 32 + a]);
}

}  // namespace
