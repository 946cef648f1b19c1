// Frames: outlines with and without titles, fills that stay inside, and the clickable frame.
#include <gtest/gtest.h>

#include "graphics/Frames.h"
#include "tests/graphics/WidgetFixture.h"

using namespace inputtest;

namespace {

class FramesTest : public WidgetTest {};

TEST_F(FramesTest, OutlineWithoutTitle) {
  CVXFrame frame(100, 50, nullptr);
  CImage* image = frame.GetImage();
  const uint16_t dark = CVideo::TrueToHigh(116, 101, 94), clear = CVideo::TransparentColour();
  // Each edge is a line that leaves out its end point: the bottom-right corner stays open.
  for (int x : {0, 50, 98}) {
    EXPECT_EQ(image->GetPixel16(x, 0), dark) << x;
    EXPECT_EQ(image->GetPixel16(x, 49), dark) << x;
  }
  for (int y : {0, 25, 48}) {
    EXPECT_EQ(image->GetPixel16(0, y), dark) << y;
    EXPECT_EQ(image->GetPixel16(99, y), dark) << y;
  }
  EXPECT_EQ(image->GetPixel16(99, 49), clear);
  EXPECT_EQ(image->GetPixel16(50, 25), clear);
  EXPECT_TRUE(image->IsColorKeyed());
}

TEST_F(FramesTest, TitleBreaksTheTopEdge) {
  // "Units": U 2, n 3, i 2, t 1, s 4 wide in the block font: 12 pixels.
  CVXSolidFrame frame(100, 50, "Units", -1, -1);
  CImage* image = frame.GetImage();
  const uint16_t dark = CVideo::TrueToHigh(116, 101, 94), fill = CVideo::TrueToHigh(208, 200, 160);
  const uint16_t clear = CVideo::TransparentColour();
  EXPECT_EQ(image->GetPixel16(3, 6), dark);           // the segment to column 4 ends before it
  EXPECT_EQ(image->GetPixel16(5, 0), dark);           // the title's first glyph
  EXPECT_EQ(image->GetPixel16(5 + 12 + 2, 6), dark);  // the edge after the title
  EXPECT_EQ(image->GetPixel16(50, 25), fill);
  EXPECT_EQ(image->GetPixel16(1, 48), fill);
  // The fill runs through the title's gap up to the glyphs, never into the outermost row.
  EXPECT_EQ(image->GetPixel16(40, 3), fill);
  EXPECT_EQ(image->GetPixel16(40, 0), clear);
  // A plain frame keeps the rows above its top edge clear but for the title.
  CVXFrame plain(100, 50, "Units");
  EXPECT_EQ(plain.GetImage()->GetPixel16(40, 3), clear);
  EXPECT_EQ(plain.GetImage()->GetPixel16(3, 6), dark);
}

TEST_F(FramesTest, BlackFrameIsFilled) {
  CVXBlackFrame frame(20, 10, nullptr);
  EXPECT_EQ(frame.GetImage()->GetPixel16(0, 0), CVideo::TrueToHigh(0, 0, 0));
  EXPECT_EQ(frame.GetImage()->GetPixel16(10, 5), CVideo::TrueToHigh(168, 148, 137));
}

TEST_F(FramesTest, ClickableFrameTakesClicksInItsMiddle) {
  CVXClickableFrame frame(30, 20, nullptr);
  EXPECT_EQ(frame.GetWidth(), 30);
  CImage* image = frame.GetImage();
  EXPECT_EQ(image->GetPixel16(0, 0), CVideo::TrueToHigh(200, 185, 178));   // up: light top
  EXPECT_EQ(image->GetPixel16(30 + 29, 10), CVideo::TrueToHigh(0, 0, 0));  // over: black right
  EXPECT_EQ(image->GetPixel16(15, 10), CVideo::TransparentColour());
  frame.MoveTo(100, 100);
  EXPECT_EQ(frame.Update(Mouse(_CVXEVT_MOUSELBDOWN_, 115, 110).get()), 3);
  EXPECT_TRUE(frame.isDown());
}

}  // namespace
