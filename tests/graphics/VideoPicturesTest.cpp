// The generated palettes, window tiles and cursors load as the video layer and windows use them.
#include <gtest/gtest.h>

#include <string>

#include "graphics/Palette.h"
#include "graphics/Video.h"
#include "graphics/imagebase.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/VideoPictures.h"

namespace {

class VideoPicturesTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    CVideo::_RGBFormat = 0;
    std::string error;
    ASSERT_TRUE(datagen::WriteVideoPictures(".", error)) << error;
  }
};

TEST_F(VideoPicturesTest, PalettesTilesAndCursorsLoad) {
  // Loaded afresh, since each test has its own folder; the database owns them.
  CPalette& game = *new CPalette("palette.act");
  EXPECT_EQ(game.GetColour(0)[1], 255);
  EXPECT_EQ(game.GetColor("black"), 1);
  EXPECT_EQ(game.GetColour(game.GetColor("white"))[0], 255);
  CPalette& dialogue = *new CPalette("dialogue.act");
  EXPECT_EQ(dialogue.GetColour(1)[0], 0);
  EXPECT_GT(dialogue.GetColour(255)[0], 200);

  for (const datagen::TilePicture& tile : datagen::WindowTileManifest()) {
    CImage image(tile.name);
    ASSERT_TRUE(image.HasPixels()) << tile.name;
    EXPECT_EQ(image.GetWidth(), tile.size) << tile.name;
    EXPECT_EQ(image.GetBitsPerPixel(), 8) << tile.name;
    // No tile is transparent anywhere: windows are opaque.
    EXPECT_FALSE(image.IsPixelTransparent(tile.size / 2, tile.size / 2)) << tile.name;
    image.SetPalette(&dialogue);
    CImage dest(tile.size, tile.size, 16);
    image.Draw(0, 0, nullptr, &dest, nullptr);
    EXPECT_NE(dest.GetPixel16(tile.size / 2, tile.size / 2), CVideo::TransparentColour());
  }
  for (const char* name :
       {"gfx\\interface\\cursor_inactive.bmp", "gfx\\interface\\cursor_active.bmp"}) {
    CImage cursor(name);
    ASSERT_EQ(cursor.GetBitsPerPixel(), 16) << name;
    EXPECT_EQ(cursor.GetPixel16(15, 15), CVideo::TransparentColour());
    EXPECT_EQ(cursor.GetPixel16(0, 0), 0);  // the arrow's black tip
    EXPECT_TRUE(cursor.HasKeyPixels());
  }
}

}  // namespace
