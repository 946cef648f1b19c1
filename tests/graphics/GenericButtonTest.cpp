// Generic text buttons: the tile set by font height, widths from labels, canvases by width,
// centring on a point and labels cut to their buffer.
#include <gtest/gtest.h>

#include <string>

#include "graphics/GenericButton.h"
#include "tests/graphics/WidgetFixture.h"

namespace {

class GenericButtonTest : public WidgetTest {
 protected:
  void TearDown() override {
    // The tile sets are reached through static calls and so outlive a single test. They are
    // released before the base fixture takes down its own objects.
    CVXGenericButton::DeInitSprites();
    WidgetTest::TearDown();
  }
};

TEST_F(GenericButtonTest, TileSetByFontHeight) {
  CFont tall;
  ASSERT_EQ(tall.Init("gfx\\fonts\\block.bmp", 15), 1);
  // No button is built in this test, so the sprites are loaded by hand before GetTiles is asked
  // for them.
  CVXGenericButton::InitSprites();
  EXPECT_NE(&CVXGenericButton::GetTiles(&font), &CVXGenericButton::GetTiles(&tall));
  EXPECT_EQ(CVXGenericButton::GetTiles(&font).Piece(CGenericTiles::CENTRE, 0)->GetHeight(), 18);
  EXPECT_EQ(CVXGenericButton::GetTiles(&tall).Piece(CGenericTiles::CENTRE, 0)->GetHeight(), 24);
  EXPECT_TRUE(
      CVXGenericButton::GetTiles(&font).Piece(CGenericTiles::LEFT, 3)->GetImage()->IsColorKeyed());
}

TEST_F(GenericButtonTest, WidthFromTheLabel) {
  // Ten "c" of 4 pixels: 40 / 12 = 3 centre blocks, (3 + 1) x 12 + 2 x 8 = 64.
  CVXGenericButton button("cccccccccc", &font, 0);
  EXPECT_EQ(button.GetWidth(), 64);
  EXPECT_STREQ(button.GetName(), "cccccccccc");
  // The count includes the extra block: 3 + 1 = 4, and 4 x 12 + 2 x 8 gives the 64 above.
  EXPECT_EQ(CVXGenericButton::GetNeededCenterBlocks(&font, "cccccccccc"), 4);
  // Canvases come in fixed widths: 64 fits exactly, 65 moves up to 86, and 5000 settles for 600.
  EXPECT_STREQ(CVXGenericButton::CanvasFor(64), "gfx\\interface\\genericbutton64.bmp");
  EXPECT_STREQ(CVXGenericButton::CanvasFor(65), "gfx\\interface\\genericbutton86.bmp");
  EXPECT_STREQ(CVXGenericButton::CanvasFor(5000), "gfx\\interface\\genericbutton600.bmp");
  // A longer down text widens the button.
  CVXGenericButton withDown("c", std::string(30, 'c').c_str(), &font, 0);
  EXPECT_EQ(withDown.GetWidth(), 156);  // 120 / 12 = 10 blocks: 11 x 12 + 16 = 148
}

TEST_F(GenericButtonTest, LabelsInTheirFrameColours) {
  CVXGenericButton button("d", &font, 40);
  CImage* image = button.GetImage();
  // The label is centred in a frame of 40 x 24. Frames lie side by side, so the same glyph pixel
  // recurs at 40 + x in frame 1 and 120 + x in frame 3.
  const int x = 40 / 2 - W('d') / 2, y = 24 / 2 - kHeight / 2;
  EXPECT_EQ(image->GetPixel16(x, y), CVideo::TrueToHigh(0, 0, 0));
  EXPECT_EQ(image->GetPixel16(40 + x, y), CVideo::TrueToHigh(126, 127, 127));
  EXPECT_EQ(image->GetPixel16(120 + x, y), CVideo::TrueToHigh(100, 100, 100));
  EXPECT_TRUE(image->IsColorKeyed());
}

TEST_F(GenericButtonTest, CentredOnANegativeX) {
  CVXGenericButton button("ok", 7, -512, 30, 120, back.get());
  // A negative x means centring on its absolute value: 512 - 120 / 2 = 452.
  EXPECT_EQ(button.GetX(), 452);
  EXPECT_EQ(button.GetNumber(), 7);
  EXPECT_NE(back->GetPixel16(452 + 1, 31), CVideo::TransparentColour());
}

TEST_F(GenericButtonTest, LongLabelsAreCut) {
  const std::string chat(2000, 'd');
  CVXGenericButton button(chat.c_str(), &font, 600);
  EXPECT_EQ(std::string(button.GetName()).size(), 255u);
}

}  // namespace
