// The S-buffer: rows sized from the back buffer, windows copied front to back through the free
// spans, the quarter shade, and windows past the screen's edges.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "graphics/SBuffer.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

namespace {

using Span = CSBuffer::Span;

class SBufferTest : public ::testing::Test {
 protected:
  void SetUp() override {
    _saved = CVideo::pBackBuffer;
    CVideo::_RGBFormat = 0;
    _back.Fill16Bit(0x1111);
    CVideo::pBackBuffer = &_back;
    _sb.ClearSBuffer();
  }
  void TearDown() override { CVideo::pBackBuffer = _saved; }
  static std::unique_ptr<CImage> Window(int w, int h, uint16_t colour) {
    auto image = std::make_unique<CImage>(w, h, 16);
    image->Fill16Bit(colour);
    return image;
  }
  std::vector<Span> Spans(int y) const { return _sb.GetRow(y)->spans; }

  CImage* _saved = nullptr;
  CImage _back{20, 10, 16};
  CSBufferRows _sb;
};

TEST_F(SBufferTest, RowsFollowTheBackBufferHeight) {
  EXPECT_EQ(_sb.GetRowCount(), 10);
  EXPECT_EQ(Spans(0), (std::vector<Span>{{0, 38}}));
  CImage tall(4, 1500, 16);
  CVideo::pBackBuffer = &tall;  // taller than any fixed row count
  _sb.ClearSBuffer();
  EXPECT_EQ(_sb.GetRowCount(), 1500);
  auto win = Window(2, 2, 0x2222);
  EXPECT_TRUE(_sb.DrawThrough(win.get(), 0, 1400));
  EXPECT_EQ(tall.GetPixel16(1, 1401), 0x2222);
  CVideo::pBackBuffer = nullptr;
  _sb.ClearSBuffer();
  EXPECT_EQ(_sb.GetRowCount(), 0);
  EXPECT_FALSE(_sb.DrawThrough(win.get(), 0, 0));
}

struct SpanCase {
  const char* name;
  std::vector<std::pair<int, int>> windows;  // top-left corners of 4 x 2 windows, front first
  std::vector<Span> row3;
};

TEST_F(SBufferTest, FrontToBackWindowsSplitTheRowSpans) {
  const std::vector<SpanCase> cases = {
      {"one inside", {{8, 2}}, {{0, 16}, {24, 38}}},
      {"second inside the left span", {{8, 2}, {2, 2}}, {{0, 4}, {12, 16}, {24, 38}}},
      {"hidden behind the front", {{8, 2}, {8, 3}}, {{0, 16}, {24, 38}}},
      {"covering the left end", {{-2, 3}}, {{4, 38}}},
      {"covering the right end", {{17, 3}}, {{0, 34}}},
      {"off the row", {{8, 5}}, {{0, 38}}},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    _back.Fill16Bit(0x1111);
    _sb.ClearSBuffer();
    uint16_t colour = 0x0100;
    for (const auto& [x, y] : c.windows) {
      auto w = Window(4, 2, colour++);
      _sb.DrawThrough(w.get(), x, y);
    }
    EXPECT_EQ(Spans(3), c.row3);
    // The free spans are exactly the pixels no window wrote.
    for (int x = 0; x < 19; ++x)
      EXPECT_EQ(_sb.IsCovered(x, 3), _back.GetPixel16(x, 3) != 0x1111) << x;
  }
  // The back window wrote nothing where the front one lies.
  _back.Fill16Bit(0x1111);
  _sb.ClearSBuffer();
  auto front = Window(4, 2, 0x0A0A);
  auto backWin = Window(4, 2, 0x0B0B);
  _sb.DrawThrough(front.get(), 8, 2);
  _sb.DrawThrough(backWin.get(), 8, 2);
  EXPECT_EQ(_back.GetPixel16(9, 3), 0x0A0A);
}

TEST_F(SBufferTest, ScreenEdgesAreNeverWritten) {
  auto huge = Window(40, 30, 0x0C0C);
  EXPECT_TRUE(_sb.DrawThrough(huge.get(), -5, -5));
  for (int y = 0; y < 10; ++y) {
    EXPECT_EQ(_back.GetPixel16(19, y), 0x1111) << "last column, row " << y;
    if (y < 9) EXPECT_EQ(_back.GetPixel16(0, y), 0x0C0C);
  }
  for (int x = 0; x < 20; ++x) EXPECT_EQ(_back.GetPixel16(x, 9), 0x1111) << x;
  // Wholly below or above the screen: nothing drawn.
  _back.Fill16Bit(0x1111);
  _sb.ClearSBuffer();
  auto small = Window(4, 4, 0x0D0D);
  EXPECT_FALSE(_sb.DrawThrough(small.get(), 2, 9));
  EXPECT_FALSE(_sb.DrawThrough(small.get(), 2, -4));
  EXPECT_TRUE(_sb.DrawThrough(small.get(), 2, -3));  // its last image row lands on row 0
  EXPECT_EQ(_back.GetPixel16(2, 0), 0x0D0D);
  EXPECT_EQ(_back.GetPixel16(2, 1), 0x1111);
}

TEST_F(SBufferTest, ShadePixelsDarkenTheScreenInBothFormats) {
  for (int format : {0, 1}) {
    SCOPED_TRACE(format);
    CVideo::_RGBFormat = format;
    const uint16_t white = CVideo::TrueToHigh(255, 255, 255);
    _back.Fill16Bit(white);
    _sb.ClearSBuffer();
    auto win = Window(3, 3, CVideo::TrueToHigh(35, 35, 35));
    _sb.DrawThrough(win.get(), 1, 1);
    EXPECT_EQ(_back.GetPixel16(2, 2), CVideo::TrueToHigh(63, 63, 63));
    EXPECT_EQ(_back.GetPixel16(0, 0), white);
    // A window behind never shows through the shade.
    auto behind = Window(5, 5, 0x0E0E);
    _sb.DrawThrough(behind.get(), 0, 0);
    EXPECT_EQ(_back.GetPixel16(2, 2), CVideo::TrueToHigh(63, 63, 63));
    EXPECT_EQ(_back.GetPixel16(0, 0), 0x0E0E);
  }
  CVideo::_RGBFormat = 0;
}

}  // namespace
