// The generated bar and slider pictures: each loads at its size in 8 bits with its palette, the
// progress bar's two halves are the same size, and two runs write the same bytes.
#include <gtest/gtest.h>

#include <cstdlib>

#include "graphics/Bitmap.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/BarPictures.h"
#include "tools/datagen/VideoPictures.h"

namespace {

class BarPicturesTest : public DataFolderTest {};

std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

TEST_F(BarPicturesTest, EveryPictureLoads) {
  std::string error;
  ASSERT_TRUE(datagen::WriteBarPictures(".", error)) << error;
  for (const datagen::BarPicture& p : datagen::BarPictureManifest()) {
    SCOPED_TRACE(p.name);
    CBitmap bitmap(p.name);
    EXPECT_EQ(bitmap.GetWidth(), p.width);
    EXPECT_EQ(bitmap.GetHeight(), p.height);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    uint8_t table[1024];
    ASSERT_EQ(CBitmap::LoadPalette(p.name, table), 256);
    // Drawn through the game's palette: the colour table is that palette, and the top-left inside
    // pixel is the game colour nearest the picture's flat colour (within half a step of its
    // 6 x 7 x 6 cube: 25 for red and blue, 21 for green).
    for (int i = 0; i < 256; ++i) {
      const datagen::Rgb8 game = datagen::GamePalette()[i];
      ASSERT_EQ(table[i * 4 + 2], game.r) << i;
      ASSERT_EQ(table[i * 4 + 1], game.g) << i;
      ASSERT_EQ(table[i * 4 + 0], game.b) << i;
    }
    const uint8_t index = *bitmap.Lock(1, 1);
    EXPECT_LE(std::abs(table[index * 4 + 2] - p.red), 25);
    EXPECT_LE(std::abs(table[index * 4 + 1] - p.green), 21);
    EXPECT_LE(std::abs(table[index * 4 + 0] - p.blue), 25);
    EXPECT_EQ(*bitmap.Lock(0, 0), 1);  // the black outline
  }
  CBitmap a("gfx\\interface\\battle_progress A.bmp"), b("gfx\\interface\\battle_progress B.bmp");
  EXPECT_EQ(a.GetWidth(), b.GetWidth());
  EXPECT_EQ(a.GetHeight(), b.GetHeight());
}

TEST_F(BarPicturesTest, TwoRunsWriteTheSameBytes) {
  std::string error;
  ASSERT_TRUE(datagen::WriteBarPictures("one", error)) << error;
  ASSERT_TRUE(datagen::WriteBarPictures("two", error)) << error;
  for (const datagen::BarPicture& p : datagen::BarPictureManifest())
    EXPECT_EQ(ReadFile("one/" + Slashed(p.name)), ReadFile("two/" + Slashed(p.name))) << p.name;
}

}  // namespace
