// The battles' progress bar with the generated pictures: boundary and marker by fraction, picture
// A left of the boundary and B right of it.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "graphics/ProgressBar.h"
#include "tests/graphics/WidgetFixture.h"
#include "tools/datagen/BarPictures.h"

namespace {

class ProgressBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    std::string error;
    ASSERT_TRUE(datagen::WriteBarPictures(".", error)) << error;
    CVXProgressBar::Init();
  }
  void TearDown() override {
    CVXProgressBar::DeInit();
    WidgetTest::TearDown();
  }
  // After SetUp has chosen the screen format. The pictures' (40, 90, 200), (200, 50, 40) and
  // (250, 230, 120) as the game palette's nearest colours.
  static uint16_t A() { return CVideo::TrueToHigh(51, 85, 204); }
  static uint16_t B() { return CVideo::TrueToHigh(204, 42, 51); }
  static uint16_t Marker() { return CVideo::TrueToHigh(255, 212, 102); }
};

struct FractionCase {
  float fraction;
  int boundary;
  int markerX;
};

TEST_F(ProgressBarTest, BoundaryAndMarkerByFraction) {
  const FractionCase cases[] = {
      {0.5f, 60, 57},   {0.275f, 33, 30},
      {-1.0f, 0, 0},    {0.01f, 1, 0},  // the marker stops at the left end
      {1.0f, 119, 113},                 // 120 x 0.9999; the marker kept one short of the right end
      {1.5f, 119, 113}, {std::numeric_limits<float>::quiet_NaN(), 0, 0},
  };
  CVXProgressBar bar;
  ASSERT_EQ(bar.GetWidth(), 120);
  ASSERT_EQ(bar.GetHeight(), 14);
  CImage* image = bar.GetImage();
  for (const FractionCase& c : cases) {
    SCOPED_TRACE(c.fraction);
    bar.ReDraw(c.fraction);
    EXPECT_EQ(bar.GetBoundary(), c.boundary);
    EXPECT_EQ(bar.GetMarkerX(), c.markerX);
    // Row 1 lies inside the outlines, above the labels. Sprites land on even columns.
    const int drawnX = c.markerX & ~1;
    for (int x = 1; x < 119; ++x) {
      const uint16_t pixel = image->GetPixel16(x, 1);
      if (x >= drawnX + 1 && x < drawnX + 5) {
        EXPECT_EQ(pixel, Marker()) << x;
      } else if (x < drawnX || x > drawnX + 5) {
        EXPECT_EQ(pixel, x < c.boundary ? A() : B()) << x;
      }
    }
  }
}

TEST_F(ProgressBarTest, WithoutPicturesNothingIsDrawn) {
  CVXProgressBar bar;
  CVXProgressBar::DeInit();
  bar.GetImage()->Fill16Bit(0x1111);
  bar.ReDraw(0.5f);
  EXPECT_EQ(bar.GetImage()->GetPixel16(10, 1), 0x1111);
}

}  // namespace
