// Lines, outline edges, arcs, the column fill and the flood fills on small memory images,
// with points past every edge.
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "core/Point.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"

namespace {

using Pixel = std::pair<int, int>;

constexpr uint16_t kInk = 0x001F;

// Every pixel of a 16-bit image that is not 0.
std::set<Pixel> Written16(const CImage& image) {
  std::set<Pixel> out;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (image.GetPixel16(x, y) != 0) out.insert({x, y});
  return out;
}

uint8_t Get8(CImage& image, int x, int y) {
  uint8_t v = *image.Lock(x, y);
  image.Unlock();
  return v;
}

std::set<Pixel> Written8(CImage& image) {
  std::set<Pixel> out;
  for (int y = 0; y < image.GetHeight(); ++y)
    for (int x = 0; x < image.GetWidth(); ++x)
      if (Get8(image, x, y) != 0) out.insert({x, y});
  return out;
}

// A write outside an image is a heap overflow, which the sanitized build reports; the cases
// with points past the edges check the pixels inside as well.

struct LineCase {
  const char* name;
  CPoint a, b;
  std::vector<Pixel> expected;
};

class ImageLinesTest : public ::testing::Test {
 protected:
  void SetUp() override { CVideo::_RGBFormat = 0; }
  void TearDown() override { CVideo::_RGBFormat = 0; }
};

TEST_F(ImageLinesTest, DrawLine16WalksAndClampsByTable) {
  const std::vector<LineCase> cases = {
      {"a point", {5, 5}, {5, 5}, {}},
      {"rightwards leaves the right end", {0, 0}, {4, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"leftwards the same pixels", {4, 0}, {0, 0}, {{0, 0}, {1, 0}, {2, 0}, {3, 0}}},
      {"downwards leaves b", {0, 0}, {0, 4}, {{0, 0}, {0, 1}, {0, 2}, {0, 3}}},
      {"upwards starts at a", {0, 4}, {0, 0}, {{0, 4}, {0, 3}, {0, 2}, {0, 1}}},
      {"shallow leaves both ends",
       {0, 0},
       {10, 1},
       {{1, 0}, {2, 0}, {3, 0}, {4, 0}, {5, 0}, {6, 0}, {7, 0}, {8, 0}, {9, 0}}},
      {"steep leaves a, ends on b",
       {0, 0},
       {1, 10},
       {{0, 1}, {0, 2}, {0, 3}, {0, 4}, {0, 5}, {0, 6}, {0, 7}, {0, 8}, {0, 9}, {1, 10}}},
      {"past left and right edges flattens",
       {-5, 3},
       {20, 3},
       {{0, 3}, {1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}, {7, 3}, {8, 3}, {9, 3}, {10, 3}}},
      {"past top and bottom", {2, -9}, {2, 40}, {}},  // filled below
      {"wholly outside lands on the corner row", {-9, -9}, {-3, -9}, {}},
  };
  for (const LineCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImage image(12, 12, 16);
    image.Fill16Bit(0);
    image._DrawColor16 = kInk;
    image.DrawLine16(c.a, c.b);
    EXPECT_EQ(image.GetLockCount(), 0);
    std::set<Pixel> expected(c.expected.begin(), c.expected.end());
    if (std::string(c.name) == "past top and bottom")
      for (int y = 0; y < 11; ++y) expected.insert({2, y});
    EXPECT_EQ(Written16(image), expected);
  }
}

TEST_F(ImageLinesTest, DrawLine8UsesTheLowByteAndStaysInside) {
  CImage image(6, 5, 8);
  image.DrawLine8({-10, -10}, {30, 30}, 0x1203);
  std::set<Pixel> got = Written8(image);
  EXPECT_FALSE(got.empty());
  for (const Pixel& p : got) EXPECT_EQ(Get8(image, p.first, p.second), 3);
  EXPECT_EQ(got.count({0, 0}), 0u) << "the start pixel is left out";
  // A 16-bit line on an 8-bit image, and the reverse, change nothing.
  CImage wide(6, 5, 16);
  wide.Fill16Bit(0);
  wide.DrawLine8({0, 0}, {5, 0}, 9);
  EXPECT_TRUE(Written16(wide).empty());
}

TEST_F(ImageLinesTest, AliasedHorizontalLineHasAHalfStrengthHalo) {
  CImage image(8, 5, 16);
  image.Fill16Bit(0);
  image._DrawColor16 = 0xF800;  // full red, 565
  image.DrawLine16Aliased({2, 2}, {5, 2});
  const uint16_t half = 15 << 11;  // 0 + ((31 - 0) >> 1)
  for (int x = 2; x <= 4; ++x) {
    EXPECT_EQ(image.GetPixel16(x, 2), 0xF800) << x;
    EXPECT_EQ(image.GetPixel16(x, 1), half) << x;
    EXPECT_EQ(image.GetPixel16(x, 3), half) << x;
  }
  EXPECT_EQ(image.GetPixel16(1, 2), half);
  EXPECT_EQ(image.GetPixel16(5, 2), half);
  EXPECT_EQ(image.GetPixel16(6, 2), 0);
  // Ends far outside keep the line and its halo inside the image.
  image.Fill16Bit(0);
  image.DrawLine16Aliased({-50, -50}, {50, 50});
  EXPECT_EQ(image.GetLockCount(), 0);
  EXPECT_NE(image.GetPixel16(1, 1), 0);
  // Blending down: an arithmetic shift rounds towards minus infinity.
  image.Fill16Bit(0x001F);
  image._DrawColor16 = 0;
  image.DrawLine16Aliased({2, 2}, {4, 2});
  EXPECT_EQ(image.GetPixel16(2, 1), 15);  // 31 + (-31 >> 1) = 31 - 16
}

TEST_F(ImageLinesTest, Aliased555KeepsTheTopBitOfTheOldPixel) {
  CVideo::_RGBFormat = 1;
  CImage image(6, 5, 16);
  image.Fill16Bit(0x8000);
  image._DrawColor16 = 0x7C00 | 0x8000;  // red, top bit ignored
  image.DrawLine16Aliased({2, 2}, {4, 2});
  EXPECT_EQ(image.GetPixel16(2, 1), 0x8000 | (15 << 10));
}

struct EdgeCase {
  const char* name;
  CPoint a, b;
  CImageBase::Operation atA, atB;
  std::vector<std::pair<Pixel, int>> expected;  // non-zero pixels
};

TEST_F(ImageLinesTest, OutlineEdgesMarkEachColumnOnce) {
  using Op = CImageBase::Operation;
  const std::vector<EdgeCase> cases = {
      {"horizontal xors between",
       {1, 1},
       {4, 1},
       Op::kOpWrite,
       Op::kOpWrite,
       {{{1, 1}, 5}, {{2, 1}, 5}, {{3, 1}, 5}, {{4, 1}, 5}}},
      {"one pixel, end op then start op", {2, 2}, {2, 2}, Op::kOpWrite, Op::kOpXor, {{{2, 2}, 5}}},
      {"vertical, short", {1, 0}, {1, 2}, Op::kOpXor, Op::kOpXor, {{{1, 0}, 5}, {{1, 2}, 5}}},
      {"shallow",
       {0, 0},
       {4, 1},
       Op::kOpWrite,
       Op::kOpWrite,
       {{{0, 0}, 5}, {{1, 0}, 5}, {{2, 0}, 5}, {{3, 0}, 5}, {{4, 1}, 5}}},
      {"steep: one mark per column",
       {0, 0},
       {2, 5},
       Op::kOpWrite,
       Op::kOpWrite,
       {{{0, 0}, 5}, {{1, 2}, 5}, {{2, 5}, 5}}},
      {"right-above is swapped",
       {0, 4},
       {4, 3},
       Op::kOpZero,
       Op::kOpWrite,
       {{{4, 3}, 5}, {{3, 3}, 5}, {{2, 3}, 5}, {{1, 3}, 5}}},  // (0, 4) zeroed
      {"points outside write nothing outside", {-3, -3}, {9, 9}, Op::kOpWrite, Op::kOpWrite, {}},
  };
  for (const EdgeCase& c : cases) {
    SCOPED_TRACE(c.name);
    CImage image(6, 6, 8);
    image._DrawColor8 = 5;
    image.DrawLine(c.a, c.b, c.atA, c.atB);
    EXPECT_EQ(image.GetLockCount(), 0);
    if (std::string(c.name).rfind("points outside", 0) == 0) {
      // The diagonal runs through the image: each column gets at most one mark.
      std::set<Pixel> got = Written8(image);
      std::set<int> columns;
      for (const Pixel& p : got) EXPECT_TRUE(columns.insert(p.first).second);
      continue;
    }
    std::set<Pixel> expectedSet;
    for (const auto& [p, v] : c.expected) {
      expectedSet.insert(p);
      EXPECT_EQ(Get8(image, p.first, p.second), v);
    }
    EXPECT_EQ(Written8(image), expectedSet);
  }
}

TEST_F(ImageLinesTest, ShadowFillXorsDownTheColumnsAndStopsAtTheImage) {
  CImage image(8, 6, 8);
  image._DrawColor8 = 3;
  image.DrawLine({1, 1}, {5, 1}, CImageBase::kOpWrite, CImageBase::kOpWrite);
  image.DrawLine({1, 4}, {5, 4}, CImageBase::kOpWrite, CImageBase::kOpWrite);
  image.FillWithShadow({0, 0}, {0, 0}, {5, 5});
  for (int x = 1; x <= 5; ++x) {
    for (int y = 1; y <= 3; ++y) EXPECT_EQ(Get8(image, x, y), 3) << x << "," << y;
    EXPECT_EQ(Get8(image, x, 4), 0) << x;
  }
  // A rectangle reaching past the right and bottom edges (groups of four past p2.x too).
  image.FillWithShadow({0, 0}, {6, 3}, {30, 40});
  image.FillWithShadow({0, 0}, {-6, -3}, {3, 2});
  EXPECT_EQ(image.GetLockCount(), 0);

  std::vector<uint8_t> buffer(8 * 6 + 4, 0);
  image.ClearShadow(buffer.data());
  EXPECT_EQ(buffer[47], 7);
  EXPECT_EQ(buffer[48], 0) << "no byte past width x height";
  std::fill(buffer.begin(), buffer.end(), 0);
  image.ClearShadow(buffer.data(), {1, 1}, {0, 0}, {1, 0});
  EXPECT_EQ(buffer[9], 7);
  EXPECT_EQ(buffer[10], 7);
  EXPECT_EQ(buffer[11], 0);
  std::fill(buffer.begin(), buffer.end(), 0);
  image.ClearShadow(buffer.data(), {5, 4}, {0, 0}, {20, 20});
  EXPECT_EQ(buffer[47], 7);
  EXPECT_EQ(buffer[48], 0);
}

TEST_F(ImageLinesTest, ArcPreparesAQuarterCircleFromItsChord) {
  ArcData arc;
  arc.Calculate({10, 0}, {0, 10}, 1.57079632675);
  EXPECT_EQ(arc.radius, 10);
  EXPECT_EQ(arc.diagonal, 7);
  EXPECT_LT(arc.startAngle, arc.endAngle);
  EXPECT_EQ(arc.centreX + arc.startX, 10);
  EXPECT_EQ(arc.centreY + arc.startY, 0);
  EXPECT_EQ(arc.centreX + arc.endX, 0);
  EXPECT_EQ(arc.centreY + arc.endY, 10);
  // The start lies on the horizontal axis: the box's right edge comes in by one.
  EXPECT_EQ(arc.maxX, 9);
  arc.Offset({3, 4});
  EXPECT_EQ(arc.centreX + arc.startX, 13);
  ArcData none;
  none.Calculate({0, 0}, {5, 0}, 0.0);
  EXPECT_EQ(none.radius, 0);
}

TEST_F(ImageLinesTest, ArcInTheFirstTwoOctantsMarksOneColumnEach) {
  ArcData arc;
  arc.radius = 10;
  arc.diagonal = static_cast<int>(10 * SinPI4 + 0.5);  // 7
  arc.startAngle = 3.1415926535 / 8;
  arc.endAngle = 3 * 3.1415926535 / 8;
  arc.startX = 9, arc.startY = 4;  // round(10 cos/sin pi/8)
  arc.endX = 4, arc.endY = 9;
  arc.centreX = 12, arc.centreY = 1;
  CImage image(24, 16, 8);
  image._DrawColor8 = 1;
  image.DrawArc(&arc);
  EXPECT_DOUBLE_EQ(arc.startAngle, 3.1415926535 / 8);
  EXPECT_EQ(arc.pitch, image.GetPitch());
  std::set<int> columns;
  for (const Pixel& p : Written8(image)) {
    EXPECT_TRUE(columns.insert(p.first - 12).second) << "column " << p.first - 12;
    const double r = std::hypot(p.first - 12, p.second - 1);
    EXPECT_NEAR(r, 10, 1.0);
  }
  // Octant 1 writes columns 8 down to the diagonal 7, octant 2 from 5 to 6.
  EXPECT_EQ(columns, (std::set<int>{5, 6, 7, 8}));
}

TEST_F(ImageLinesTest, PreparedQuarterArcThenColumnFillGivesTheSector) {
  ArcData arc;
  arc.Calculate({10, 0}, {0, 10}, 1.57079632675);
  arc.Offset({1, 1});  // centre at (1, 1)
  CImage image(16, 14, 8);
  image._DrawColor8 = 1;
  image.DrawArc(&arc);
  std::set<int> columns;
  for (const Pixel& p : Written8(image)) EXPECT_TRUE(columns.insert(p.first - 1).second);
  // The start point (10, 0) is the arc's own end, not marked; (0, 10) is set.
  EXPECT_EQ(columns, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7, 8, 9}));
  EXPECT_EQ(Get8(image, 1, 11), 1);
  // A top edge along the centre row closes the shape; the fill then holds the quarter disc.
  image.DrawLine({1, 1}, {11, 1}, CImageBase::kOpWrite, CImageBase::kOpXor);
  image.FillWithShadow({0, 0}, {0, 0}, {12, 13});
  EXPECT_EQ(Get8(image, 3, 4), 1);
  EXPECT_EQ(Get8(image, 9, 9), 0) << "outside the circle";
}

TEST_F(ImageLinesTest, ArcsNearTheEdgesNeverWriteOutside) {
  // A whole circle centred on a corner: most of it lies outside.
  ArcData arc;
  arc.Calculate({5, 0}, {0, 5}, 1.57079632675);
  arc.startAngle = 0.0;
  arc.endAngle = 6.283185307;
  arc.centreX = 0;
  arc.centreY = 0;
  CImage image(4, 4, 8);
  image._DrawColor8 = 2;
  image.DrawArc(&arc);
  EXPECT_EQ(image.GetLockCount(), 0);
  EXPECT_EQ(arc.centrePixel, image.Lock());
  image.Unlock();
}

TEST_F(ImageLinesTest, FloodFill16FillsInsideTheFrameOnly) {
  const uint16_t key = CVideo::TransparentColour();
  CImage image(7, 6, 16);
  image.Fill16Bit(key);
  image.FloodFill(3, 3, kInk);
  for (int y = 0; y < 6; ++y)
    for (int x = 0; x < 7; ++x) {
      const bool border = x == 0 || y == 0 || x == 6 || y == 5;
      EXPECT_EQ(image.GetPixel16(x, y), border ? key : kInk) << x << "," << y;
    }
  // A seed that is not the transparent colour changes nothing.
  image.FloodFill(3, 3, 0x1234);
  EXPECT_EQ(image.GetPixel16(3, 3), kInk);
  // A seed far outside is clamped onto the corner; the far corner is never reached.
  image.Fill16Bit(key);
  image.FloodFill(-40, -40, kInk);
  EXPECT_EQ(image.GetPixel16(0, 0), kInk);
  EXPECT_EQ(image.GetPixel16(1, 1), kInk);
  EXPECT_EQ(image.GetPixel16(6, 5), key);
  EXPECT_EQ(image.GetLockCount(), 0);
}

TEST_F(ImageLinesTest, FloodFill8FillsTheSeedColumnAndItsRowRuns) {
  CImage image(6, 5, 8);
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) *image.Lock(x, y) = 1, image.Unlock();
  *image.Lock(4, 2) = 0;
  image.Unlock();
  image.FloodFill8(2, 2, 9);
  for (int y = 0; y < 5; ++y) {
    EXPECT_EQ(Get8(image, 0, y), 1) << "column 0 is never filled";
    EXPECT_EQ(Get8(image, 3, y), 9);
    EXPECT_EQ(Get8(image, 5, y), y == 2 ? 1 : 9) << "the run stops at the hole";
  }
  // Filling with 1 or from a pixel that is not 1 does nothing; far seeds are clamped.
  image.FloodFill8(0, 0, 1);
  image.FloodFill8(99, 99, 4);
  EXPECT_EQ(Get8(image, 5, 4), 9);
  EXPECT_EQ(image.GetLockCount(), 0);
}

}  // namespace
