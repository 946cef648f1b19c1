// The score bar on a small 16-bit image: fill widths and colour ramp by case, the bevel and the
// printed value.
#include <gtest/gtest.h>

#include <memory>

#include "graphics/ScoreBar.h"
#include "tests/graphics/WidgetFixture.h"

namespace {

constexpr uint16_t kGround = 0x1234;
constexpr int kX = 4, kY = 4, kRows = 3;  // height index 2: rows 4 to 6

class ScoreBarTest : public WidgetTest {
 protected:
  void SetUp() override {
    WidgetTest::SetUp();
    image = std::make_unique<CImage>(140, 16, 16);
    image->Fill16Bit(kGround);
  }
  // Columns from the bar's left whose whole fill height changed, counted until the first that
  // did not.
  int FilledColumns() const {
    int n = 0;
    for (int x = kX; x < image->GetWidth(); ++x, ++n)
      for (int y = kY; y < kY + kRows; ++y)
        if (image->GetPixel16(x, y) == kGround) return n;
    return n;
  }
  std::unique_ptr<CScoreBar> Bar(unsigned maximum, unsigned width, int percent, int value) {
    auto bar = std::make_unique<CScoreBar>(maximum, width, 248, 120, 64);
    bar->SetDestinationImage(image.get());
    bar->MoveTo(kX, kY);
    bar->SetHeight(kRows - 1);
    bar->SetBorder(false);
    bar->SetShowValue(false);
    bar->SetPercent(percent);
    bar->SetValue(value);
    return bar;
  }
  std::unique_ptr<CImage> image;
};

struct FillCase {
  unsigned maximum, width;
  int percent, value;
  int columns;  // filled, the last one in the full colour
};

TEST_F(ScoreBarTest, FillWidthsAndRampEnds) {
  const FillCase cases[] = {
      {100, 100, 50, 10, 51},  // about width x percent / 100 + 1
      {100, 20, 100, 5, 21},   // the full bar reaches column width
      {100, 30, 10, 1, 4},     // 10 columns apart: p = 0, 10, 20, 30
      {0, 20, 50, 5, 0},       // no maximum: no fill
      {100, 20, 50, 0, 0},     // value 0: no fill
      {100, 20, 50, -3, 0},    // negative value: no fill
      {100, 20, 0, 5, 0},      // nothing filled
      {100, 0, 50, 5, 0},      // a bar without width draws no ramp
      {100, 20, 250, 5, 21},   // a percent over 100 fills the bar, not past it
      {100, 20, -5, 5, 0},     // a negative percent is none
  };
  for (const FillCase& c : cases) {
    SCOPED_TRACE(testing::Message() << "max " << c.maximum << " width " << c.width << " percent "
                                    << c.percent << " value " << c.value);
    image->Fill16Bit(kGround);
    auto bar = Bar(c.maximum, c.width, c.percent, c.value);
    EXPECT_EQ(bar->Draw(DRAW_NORMAL), 0);
    EXPECT_EQ(FilledColumns(), c.columns);
    if (c.columns == 0) continue;
    EXPECT_EQ(image->GetPixel16(kX, kY), CVideo::TrueToHigh(0, 0, 0));
    EXPECT_EQ(image->GetPixel16(kX + c.columns - 1, kY + kRows - 1),
              CVideo::TrueToHigh(248, 120, 64));
  }
}

TEST_F(ScoreBarTest, RampIsProportionalToTheColumn) {
  auto bar = Bar(100, 100, 50, 10);
  bar->Draw(DRAW_NORMAL);
  // Column 25 is at p = 50 of 100.
  EXPECT_EQ(image->GetPixel16(kX + 25, kY + 1), CVideo::TrueToHigh(124, 60, 32));
  EXPECT_EQ(image->GetPixel16(kX + 10, kY), CVideo::TrueToHigh(49, 24, 12));
}

TEST_F(ScoreBarTest, ZeroValueDrawsBevelAndNumberWithoutFill) {
  CScoreBar bar(100, 40, 0, 255, 0);
  bar.SetDestinationImage(image.get());
  bar.MoveTo(10, 4);
  bar.SetHeight(7);
  bar.SetPercent(60);
  bar.SetValue(0);
  bar.Draw(DRAW_NORMAL);
  const uint16_t light = CVideo::TrueToHigh(172, 172, 172), dark = CVideo::TrueToHigh(65, 65, 65);
  EXPECT_EQ(image->GetPixel16(8, 2), light);   // top-left corner of the outer line
  EXPECT_EQ(image->GetPixel16(9, 3), dark);    // inner top line
  EXPECT_EQ(image->GetPixel16(51, 8), light);  // right outer line
  EXPECT_EQ(image->GetPixel16(52, 8), dark);
  EXPECT_EQ(image->GetPixel16(30, 12), light);  // bottom line, y + height + 1
  EXPECT_EQ(image->GetPixel16(30, 13), dark);
  // The inside is halved, not filled.
  CImage halved(2, 2, 16);
  halved.Fill16Bit(kGround);
  halved.HalfIntensity(CRect(0, 0, 2, 2));
  EXPECT_EQ(image->GetPixel16(12, 9), halved.GetPixel16(0, 0));
  // The "0" in white somewhere on the bar's top rows.
  bool white = false;
  for (int y = 5; y < 9; ++y)
    for (int x = 10; x < 50; ++x)
      white |= image->GetPixel16(x, y) == CVideo::TrueToHigh(255, 255, 255);
  EXPECT_TRUE(white);
}

TEST_F(ScoreBarTest, BevelOnTheImageEdgeIsClipped) {
  auto bar = Bar(100, 150, 100, 5);  // wider than the image
  bar->SetBorder(true);
  bar->MoveTo(0, 0);
  bar->Draw(DRAW_NORMAL);
  EXPECT_EQ(image->GetPixel16(139, 0),
            CVideo::TrueToHigh(248 * 139 / 150, 120 * 139 / 150, 64 * 139 / 150));
}

// A bar made before a mode change draws into the back buffer the change made.
TEST_F(ScoreBarTest, DrawsIntoTheBackBufferOfTheMoment) {
  CScoreBar bar(100, 20, 255, 0, 0);
  bar.SetPercent(100);
  bar.SetValue(5);
  bar.MoveTo(2, 2);
  auto after = std::make_unique<CImage>(64, 32, 16);
  after->Fill16Bit(0);
  CImage* before = CVideo::pBackBuffer;
  CVideo::pBackBuffer = after.get();
  bar.Draw(DRAW_NORMAL);
  CVideo::pBackBuffer = before;
  EXPECT_NE(after->GetPixel16(10, 6), 0);
}

}  // namespace
