// The generated skin pictures and interface palettes: each loads at the layout's size in its own
// palette, and two runs write the same bytes.
#include <gtest/gtest.h>

#include "graphics/Bitmap.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/SkinPictures.h"

namespace {

class SkinPicturesTest : public DataFolderTest {};

std::string Slashed(std::string name) {
  for (char& c : name)
    if (c == '\\') c = '/';
  return name;
}

TEST_F(SkinPicturesTest, EveryPictureLoadsAtItsSize) {
  std::string error;
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  for (const datagen::SkinPicture& p : datagen::SkinPictureManifest()) {
    SCOPED_TRACE(p.name);
    CBitmap bitmap(p.name);
    EXPECT_EQ(bitmap.GetWidth(), p.width);
    EXPECT_EQ(bitmap.GetHeight(), p.height);
    EXPECT_EQ(bitmap.GetBitsPerPixel(), 8);
    EXPECT_EQ(ReadFile(Slashed(p.name))[30], 1);  // flat pictures are smaller as RLE8
  }
  uint8_t table[1024];
  for (const char* palette :
       {"gfx\\palette\\blob.bmp", "gfx\\palette\\cred_backgroundpic_palette.bmp"})
    EXPECT_EQ(CBitmap::LoadPalette(palette, table), 256) << palette;
  const std::string first = ReadFile("gfx/skins/default/sidebar_A.bmp");
  ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  EXPECT_EQ(ReadFile("gfx/skins/default/sidebar_A.bmp"), first);
}

}  // namespace
