// The generated control pictures: every one loads with its frames' size and its palette, RLE8
// ones decode as ImageMagick decodes them, and two runs write the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>

#include "graphics/Bitmap.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/ControlPictures.h"

namespace {

// Writes the control pictures into a data folder and checks them through CBitmap and through their
// raw bytes. One RLE8 picture is also decoded by ImageMagick and compared pixel by pixel, which
// tests the game's decoder against an independent one. Manifest names use backslashes, so Slashed
// converts them wherever a file is read without CBitmap.
class ControlPicturesTest : public DataFolderTest {};

std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

TEST_F(ControlPicturesTest, EveryPictureLoads) {
  std::string error;
  ASSERT_TRUE(datagen::WriteControlPictures(".", error)) << error;
  int rle = 0;
  for (const datagen::ControlPicture& p : datagen::ControlPictureManifest()) {
    SCOPED_TRACE(p.name);
    CBitmap bitmap(p.name);
    EXPECT_EQ(bitmap.GetWidth(), p.frameWidth * p.frames);
    EXPECT_EQ(bitmap.GetHeight(), p.height);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    uint8_t table[1024];
    EXPECT_EQ(CBitmap::LoadPalette(p.name, table), 256);
    EXPECT_EQ(table[0 * 4 + 1], 255);  // index 0: the transparent green
    const std::string bytes = ReadFile(Slashed(p.name));
    // Offset 30 is where a BMP header keeps its compression type; 1 is RLE8.
    if (bytes.size() > 30 && bytes[30] == 1) ++rle;
  }
  EXPECT_GT(rle, 10);
  EXPECT_EQ(CBitmap::LoadPalette("gfx\\palette\\tb.bmp", nullptr), 0);
}

TEST_F(ControlPicturesTest, RunLengthPicturesDecodeAsImageMagickDoes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteControlPictures(".", error)) << error;
  const char* name = "gfx\\interface\\genericbutton120.bmp";
  // Without this the comparison could pass on an uncompressed picture and say nothing about
  // run-length decoding.
  ASSERT_EQ(ReadFile(Slashed(name))[30], 1);
  // Needs ImageMagick's convert on the path; a missing program gives a non-zero status and fails
  // here. The .rgb output has no header, just three bytes per pixel, red first, from the top row
  // down.
  ASSERT_EQ(std::system(("convert '" + Slashed(name) + "' -depth 8 out.rgb").c_str()), 0);
  const std::string rgb = ReadFile("out.rgb");
  CBitmap bitmap(name);
  uint8_t table[1024];
  ASSERT_EQ(CBitmap::LoadPalette(name, table), 256);
  ASSERT_EQ(rgb.size(), static_cast<size_t>(bitmap.GetWidth() * bitmap.GetHeight() * 3));
  for (int y = 0; y < bitmap.GetHeight(); ++y)
    for (int x = 0; x < bitmap.GetWidth(); ++x) {
      const uint8_t index = *bitmap.Lock(x, y);
      const size_t at = (static_cast<size_t>(y) * bitmap.GetWidth() + x) * 3;
      // Palette entries are four bytes in the order blue, green, red, unused: index 3 has its blue
      // at 12 and its red at 14. The cast keeps a byte such as 200 from reading as -56 where char
      // is signed.
      ASSERT_EQ(table[index * 4 + 2], static_cast<uint8_t>(rgb[at])) << x << "," << y;
      ASSERT_EQ(table[index * 4 + 1], static_cast<uint8_t>(rgb[at + 1])) << x << "," << y;
      ASSERT_EQ(table[index * 4 + 0], static_cast<uint8_t>(rgb[at + 2])) << x << "," << y;
    }
}

TEST_F(ControlPicturesTest, TwoRunsWriteTheSameBytes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteControlPictures("one", error)) << error;
  ASSERT_TRUE(datagen::WriteControlPictures("two", error)) << error;
  for (const datagen::ControlPicture& p : datagen::ControlPictureManifest())
    EXPECT_EQ(ReadFile("one/" + Slashed(p.name)), ReadFile("two/" + Slashed(p.name))) << p.name;
}

}  // namespace
