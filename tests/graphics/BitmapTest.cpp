// BMP reading: pictures made by ImageMagick load with their pixels; damaged files are refused
// without writing outside the picture; the row, pitch and palette rules.
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "core/File.h"
#include "graphics/Bitmap.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tests/graphics/BmpFiles.h"

using namespace bmptest;

namespace {

struct Rgb {
  uint8_t r, g, b;
};

// A picture of a few fixed colours, so that an 8-bit conversion keeps every one exactly.
std::vector<Rgb> Picture(int width, int height) {
  // 24 colours: more than a 4-bit table holds, so larger pictures are written with 8 bits.
  std::vector<Rgb> p(static_cast<size_t>(width) * height);
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x) {
      const int i = (x + y * 7 + (x * y) % 5) % 24;
      p[y * width + x] = Rgb{static_cast<uint8_t>(i * 37 % 256), static_cast<uint8_t>(i * 91 % 256),
                             static_cast<uint8_t>((i * 53 + 17) % 256)};
    }
  return p;
}

void WritePpm(const std::string& path, int width, int height, const std::vector<Rgb>& p) {
  std::ofstream out(path, std::ios::binary);
  out << "P6\n" << width << " " << height << "\n255\n";
  for (const Rgb& c : p) out << c.r << c.g << c.b;
}

class BitmapTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
  }
};

struct MagickCase {
  const char* name;
  const char* options;  // ImageMagick options before the output
  int bits;             // bits per pixel in memory
  int compression;      // expected in the file
};

class MagickTest : public BitmapTest, public ::testing::WithParamInterface<MagickCase> {};

TEST_P(MagickTest, LoadsEveryPixel) {
  const MagickCase& c = GetParam();
  for (auto [w, h] : {std::pair{1, 1}, {5, 3}, {6, 4}, {7, 5}, {33, 9}, {64, 17}}) {
    SCOPED_TRACE(testing::Message() << w << "x" << h);
    const auto picture = Picture(w, h);
    WritePpm("in.ppm", w, h, picture);
    ASSERT_TRUE(bmptest::Run(std::string("convert in.ppm ") + c.options + "out.bmp"));
    const std::string file = ReadFile("out.bmp");
    ASSERT_GE(file.size(), 54u);
    EXPECT_EQ(static_cast<uint8_t>(file[30]), c.compression);

    CBitmap bitmap("out.bmp");
    // Few colours give a 4-bit file, which the reader refuses.
    if (file[28] == 4) {
      EXPECT_EQ(bitmap.GetWidth(), 0);
      EXPECT_EQ(bitmap.Lock(), nullptr);
      continue;
    }
    ASSERT_EQ(bitmap.GetWidth(), w);
    ASSERT_EQ(bitmap.GetHeight(), h);
    // ImageMagick writes a picture of two colours with one bit a pixel.
    const int fileBits = static_cast<uint8_t>(file[28]);
    ASSERT_EQ(bitmap.GetBitsPerPixel(), fileBits == 1 ? 1 : c.bits);
    if (fileBits != 1) {
      EXPECT_EQ(bitmap.GetPitch() % 8, 0);
    }
    EXPECT_EQ(reinterpret_cast<uintptr_t>(bitmap.Lock()) % 8, 0u);
    uint8_t table[1024];
    // Its colour table has two entries, too short for the palette reader's 256.
    if (fileBits == 1) continue;
    if (c.bits == 8) {
      ASSERT_EQ(CBitmap::LoadPalette("out.bmp", table), 256);
    }
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        const Rgb want = picture[y * w + x];
        if (c.bits == 8) {
          const uint8_t index = *bitmap.Lock(x, y);
          ASSERT_EQ(table[index * 4 + 2], want.r) << x << "," << y;
          ASSERT_EQ(table[index * 4 + 1], want.g) << x << "," << y;
          ASSERT_EQ(table[index * 4 + 0], want.b) << x << "," << y;
        } else {
          uint16_t pixel;
          std::memcpy(&pixel, bitmap.Lock(x, y), 2);
          ASSERT_EQ(pixel, CVideo::TrueToHigh(want.r, want.g, want.b)) << x << "," << y;
        }
      }
  }
}

INSTANTIATE_TEST_SUITE_P(
    Forms, MagickTest,
    ::testing::Values(MagickCase{"Palette8", "-type Palette -compress None BMP3:", 8, 0},
                      MagickCase{"Rle8", "-type Palette -compress RLE BMP3:", 8, 1},
                      MagickCase{"True24", "-type TrueColor BMP3:", 16, 0},
                      // A 124-byte information header: rows found through the data offset.
                      MagickCase{"True24V5", "-type TrueColor BMP:", 16, 0},
                      MagickCase{"Palette8V5", "-type Palette -compress None BMP:", 8, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(BitmapTest, RowAndPitchRules) {
  // 8 bits, width 6: file rows of 8 bytes, pitch 8, indexes kept.
  std::string rows8;
  for (int y = 0; y < 2; ++y) rows8 += Bytes({1 + y, 2, 3, 4, 5, 6, 0xEE, 0xEE});
  WriteFile("a.bmp", Bmp(6, 2, 8, 0, rows8));
  CBitmap a("a.bmp");
  EXPECT_EQ(a.GetFileRowLength(), 8);
  EXPECT_EQ(a.GetPitch(), 8);
  EXPECT_EQ(*a.Lock(0, 1), 1);  // the file's first row is the bottom row
  EXPECT_EQ(*a.Lock(0, 0), 2);
  EXPECT_EQ(*a.Lock(5, 0), 6);

  // 24 bits, width 5: file rows of 16 bytes, pitch 16, five converted pixels a row.
  std::string rows24(16, '\0');
  rows24[12] = static_cast<char>(255);  // pixel 4 blue
  WriteFile("b.bmp", Bmp(5, 1, 24, 0, rows24, 0));
  CBitmap b("b.bmp");
  EXPECT_EQ(b.GetFileRowLength(), 16);
  EXPECT_EQ(b.GetPitch(), 16);
  EXPECT_EQ(b.GetBytesPerPixel(), 2);
  uint16_t pixel;
  std::memcpy(&pixel, b.Lock(4, 0), 2);
  EXPECT_EQ(pixel, 0x001F);

  // Load with pitch -1 into an empty bitmap takes the file row length as its pitch.
  CBitmap empty;
  std::vector<uint8_t> memory(8 * 2);
  EXPECT_EQ(empty.Load("a.bmp", memory.data(), -1), 1);
  EXPECT_EQ(empty.GetPitch(), 8);
  EXPECT_EQ(memory[8], 1);
}

TEST_F(BitmapTest, PaletteBehindALongerHeader) {
  WriteFile("p.bmp", Bmp(1, 1, 8, 0, Bytes({7, 0, 0, 0}), 256, 108));
  uint8_t table[1024];
  ASSERT_EQ(CBitmap::LoadPalette("p.bmp", table), 256);
  EXPECT_EQ(table[4 * 9 + 0], 9);
  EXPECT_EQ(table[4 * 9 + 1], 255 - 9);
  CBitmap b("p.bmp");
  EXPECT_EQ(*b.Lock(0, 0), 7);
  EXPECT_EQ(CBitmap::LoadPalette("missing.bmp", table), 0);
}

TEST_F(BitmapTest, RunLengthRunsAndEscapes) {
  // 4 x 3: bottom row a run of 2 and a literal pair; then a delta of (1, 1) from x 0 of the
  // middle row to x 1 of the top row; then the end of the bitmap.
  WriteFile("r.bmp",
            Bmp(4, 3, 8, 1, Bytes({2, 9, 0, 3, 5, 6, 7, 0, 0, 0, 0, 2, 1, 1, 1, 8, 0, 1})));
  CBitmap r("r.bmp");
  ASSERT_EQ(r.GetWidth(), 4);
  const uint8_t want[3][4] = {{0, 8, 0, 0}, {0, 0, 0, 0}, {9, 9, 5, 6}};
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 4; ++x) EXPECT_EQ(*r.Lock(x, y), want[y][x]) << x << "," << y;
}

struct DamagedCase {
  const char* name;
  std::string bytes;
};

class DamagedTest : public BitmapTest, public ::testing::WithParamInterface<DamagedCase> {};

TEST_P(DamagedTest, IsRefused) {
  WriteFile("d.bmp", GetParam().bytes);
  CBitmap bitmap("d.bmp");
  EXPECT_EQ(bitmap.CreateBitmap("d.bmp"), 0);
  std::vector<uint8_t> memory(64 * 64 * 2, 0xAB);
  CBitmap other;
  EXPECT_EQ(other.Load("d.bmp", memory.data(), 64), 0);
}

std::string Header(int width, int height, int bits, int compression) {
  return Bmp(width, height, bits, compression, "");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedTest,
    ::testing::
        Values(
            DamagedCase{"Empty", ""},
            DamagedCase{"NotBM", "XM" + Header(2, 2, 8, 0).substr(2) + std::string(8, '\0')},
            DamagedCase{"HeaderCut", Header(2, 2, 8, 0).substr(0, 30)},
            DamagedCase{"Compression3", Header(2, 2, 8, 3) + std::string(8, '\0')},
            DamagedCase{"Bits32", Header(2, 2, 32, 0) + std::string(16, '\0')},
            DamagedCase{"Bits4", Header(2, 2, 4, 0) + std::string(8, '\0')},
            DamagedCase{"WidthZero", Header(0, 2, 8, 0) + std::string(8, '\0')},
            DamagedCase{"TopDown", Header(2, -2, 8, 0) + std::string(8, '\0')},
            DamagedCase{"Huge", Header(0x7FFFFFFF, 0x7FFFFFFF, 24, 0)},
            DamagedCase{"TooManyBytes", Header(16384, 16384, 24, 0)},
            DamagedCase{"RowsCut", Header(4, 4, 8, 0) + std::string(13, '\1')},
            DamagedCase{"RowsCut24", Header(3, 2, 24, 0) + std::string(12, '\1')},
            DamagedCase{"RleCut", Header(4, 4, 8, 1) + Bytes({4, 1, 0, 0, 4})},
            DamagedCase{"RleLiteralCut", Header(4, 4, 8, 1) + Bytes({0, 9, 1, 2})},
            DamagedCase{
                "OffsetPastEnd",
                [] {
                  std::string s = Header(2, 2, 8, 0) + std::string(8, '\0');
                  Put32(s, 10, 0x7FFFFFF0);
                  return s;
                }()}),
    [](const auto& info) { return std::string(info.param.name); });

// Runs, literals and deltas that leave the row or the picture write nothing outside it.
TEST_F(BitmapTest, RunLengthIsClippedToThePicture) {
  // 3 x 2 in a buffer with a guard row; runs of 255, a literal of 9 and deltas far outside.
  std::string rle = Bytes({255, 4, 0, 0,   0, 9,   1, 2, 3, 4, 5,   6,   7, 8, 9,
                           0,   0, 2, 200, 0, 255, 5, 0, 2, 0, 250, 255, 6, 0, 1});
  WriteFile("c.bmp", Bmp(3, 2, 8, 1, rle));
  std::vector<uint8_t> memory(8 * 3, 0xCC);
  CBitmap b;
  EXPECT_EQ(b.Load("c.bmp", memory.data(), 8), 1);
  EXPECT_EQ(memory[8], 4);      // bottom row (memory row 1)
  EXPECT_EQ(memory[8 + 3], 0);  // beyond the width: zeroed, not written
  EXPECT_EQ(memory[0], 1);      // top row from the literal, clipped at 3
  EXPECT_EQ(memory[3], 0);
  for (int i = 16; i < 24; ++i) EXPECT_EQ(memory[i], 0xCC) << i;  // the guard row
  CBitmap own("c.bmp");
  EXPECT_EQ(own.GetWidth(), 3);
  EXPECT_EQ(*own.Lock(2, 0), 3);
}

TEST_F(BitmapTest, PitchTooSmallForTheRowsIsRefused) {
  WriteFile("a.bmp", Bmp(6, 1, 8, 0, std::string(8, '\1')));
  std::vector<uint8_t> memory(8);
  CBitmap b;
  EXPECT_EQ(b.Load("a.bmp", memory.data(), 4), 0);
}

TEST_F(BitmapTest, OwnMemoryIsAlignedAndReleased) {
  CBitmap b(13, 3, 16);
  EXPECT_EQ(b.GetPitch(), 32);
  EXPECT_EQ(b.GetColorsUsed(), 65536);
  EXPECT_EQ(reinterpret_cast<uintptr_t>(b.Lock()) % 8, 0u);
  EXPECT_EQ(b.Lock(2, 1) - b.Lock(), 32 + 4);
  b.RemoveBuffer();
  EXPECT_EQ(b.Lock(), nullptr);
  b.RemoveBuffer();
  CBitmap one(13, 3, 8);
  EXPECT_EQ(one.GetPitch(), 16);
  EXPECT_EQ(CBitmap::OwnPitch(13, 1), 2);
}

}  // namespace
