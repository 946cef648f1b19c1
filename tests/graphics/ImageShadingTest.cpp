// The rectangle shading and the triangles: clamping to the image changed, even edges, both
// screen formats, flat and shaded triangles and the triangle's shadow.
#include <gtest/gtest.h>

#include <vector>

#include "core/Point.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

namespace {

class ImageShadingTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CVideo::_RGBFormat = 0;
    CImageBase::InitAlpha();
  }
  void TearDown() override { CVideo::_RGBFormat = 0; }
  // The columns of row y that differ from the fill.
  static std::vector<int> Changed(const CImage& image, int y, uint16_t fill) {
    std::vector<int> out;
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetPixel16(x, y) != fill) out.push_back(x);
    return out;
  }
};

TEST_F(ImageShadingTest, RectanglesClampToTheImageTheyChange) {
  // No back buffer at all: the image's own size bounds the change.
  CVideo::pBackBuffer = nullptr;
  CImage image(6, 4, 16);
  image.Fill16Bit(0xFFFF);
  image.HalfIntensity(CRect(3, 1, 40, 40));
  EXPECT_EQ(Changed(image, 1, 0xFFFF), (std::vector<int>{2, 3, 4, 5}));
  EXPECT_EQ(image.GetPixel16(2, 3), 0x7BEF);
  EXPECT_EQ(image.GetPixel16(2, 0), 0xFFFF);
  image.Fill16Bit(0xFFFF);
  image.HalfIntensity(CRect(0, 0, 5, 4));  // an odd right edge stops one earlier
  EXPECT_EQ(Changed(image, 0, 0xFFFF), (std::vector<int>{0, 1, 2, 3}));
  image.Fill16Bit(0xFFFF);
  image.HalfIntensity(CRect(0, 3, 6, 1));  // inverted
  EXPECT_TRUE(Changed(image, 2, 0xFFFF).empty());
  // ColorRect keeps off the last row and column.
  image.ColorRect(CRect(-5, -5, 50, 50), 0.5f, 0.5f, 0.5f);
  EXPECT_EQ(image.GetPixel16(0, 0), 0x7BEF);
  EXPECT_EQ(image.GetPixel16(5, 0), 0xFFFF);
  EXPECT_EQ(image.GetPixel16(0, 3), 0xFFFF);
}

TEST_F(ImageShadingTest, GammaAndColourInBothFormats) {
  CImage image(4, 2, 16);
  image.Fill16Bit(0x07E0 | 0x0021);  // 565 green with its lowest bit, blue 1
  image.GammaRect(CRect(0, 0, 4, 2), 0);
  EXPECT_EQ(image.GetPixel16(0, 0), 0x07C1);  // the lowest green bit is lost
  image.Fill16Bit(0);
  image.GammaRect(CRect(0, 0, 4, 2), 31);
  EXPECT_EQ(image.GetPixel16(1, 1), (31 << 11) | (31 << 6) | 31);
  image.Fill16Bit(0xFFFF);
  image.ColorRect(CRect(0, 0, 4, 2), 2.0f, 2.0f, 2.0f);
  EXPECT_EQ(image.GetPixel16(0, 0), 0xFFFF);
  CVideo::_RGBFormat = 1;
  image.Fill16Bit(0xFFFF);  // bit 15 set
  image.ColorRect(CRect(0, 0, 4, 2), 0.5f, 1.0f, 0.0f);
  EXPECT_EQ(image.GetPixel16(0, 0), 0x8000 | (15 << 10) | (31 << 5));
  image.Fill16Bit(0x7FFF);
  image.HalfIntensity(CRect(0, 0, 4, 2));
  EXPECT_EQ(image.GetPixel16(0, 0), 0x3DEF);
  image.Fill16Bit(0);
  image.GammaRect(CRect(0, 0, 4, 2), 16);
  EXPECT_EQ(image.GetPixel16(0, 0), (16 << 10) | (16 << 5) | 16);
}

TEST_F(ImageShadingTest, FlatTriangleFillsRowsAndStaysInside) {
  CImage image(8, 8, 8);
  image.FlatTriangle(0, 0, 6, 6, 0, 6, 3);
  const uint8_t* p = image.Lock();
  int filled = 0;
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) filled += p[y * image.GetPitch() + x] == 3;
  EXPECT_EQ(p[0], 3);
  EXPECT_EQ(p[5 * image.GetPitch() + 5], 3);
  EXPECT_EQ(p[6 * image.GetPitch()], 0);  // the bottom row is left open
  EXPECT_GT(filled, 15);
  image.Unlock();
  CImage flat(8, 8, 8);
  flat.FlatTriangle(0, 3, 7, 3, 4, 3, 3);
  flat.FlatTriangle(-20, -20, 40, 30, -10, 50, 4);  // far outside: clipped, no crash
  p = flat.Lock();
  EXPECT_NE(p[3 * flat.GetPitch() + 1], 3);
  flat.Unlock();
}

TEST_F(ImageShadingTest, GouraudTriangleShadesAndShadows) {
  std::vector<uint16_t> shades(256);
  for (int i = 0; i < 256; ++i) shades[i] = static_cast<uint16_t>(i + 1);
  CImage image(16, 16, 16);
  image.Fill16Bit(0xFFFF);
  const CPoint a{2, 2}, b{2, 12}, c{12, 12}, none{0, 0};
  image.DrawGouraudTriangle(a, b, c, 0, 0, 255, shades.data(), none);
  EXPECT_NE(image.GetPixel16(3, 10), 0xFFFF);
  EXPECT_LE(image.GetPixel16(3, 10), 256);
  EXPECT_EQ(image.GetPixel16(11, 4), 0xFFFF);
  // Clockwise draws nothing.
  CImage other(16, 16, 16);
  other.Fill16Bit(0xFFFF);
  other.DrawGouraudTriangle(a, c, b, 0, 0, 255, shades.data(), none);
  for (int y = 0; y < 16; ++y) EXPECT_TRUE(Changed(other, y, 0xFFFF).empty()) << y;
  // An offset halves the pixels under the moved triangle.
  other.DrawGouraudTriangle(a, b, c, 0, 0, 255, shades.data(), CPoint{2, 0});
  EXPECT_EQ(other.GetPixel16(5, 10), 0x7BEF);
  EXPECT_EQ(other.GetPixel16(3, 10), 0xFFFF);
  // Too tall an image draws nothing.
  CImage tall(4, CImage::kMaxTriangleRows + 1, 16);
  tall.Fill16Bit(0xFFFF);
  tall.DrawGouraudTriangle(CPoint{0, 0}, CPoint{0, 3}, CPoint{3, 3}, 0, 0, 0, shades.data(), none);
  EXPECT_EQ(tall.GetPixel16(0, 2), 0xFFFF);
}

}  // namespace
