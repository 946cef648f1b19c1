// The generated front-end files read back through the game's own readers: every picture of the
// generator's list loads with its size, and the texts the pages name are in the text database.
#include "graphics/Sprite.h"
#include "graphics/imagebase.h"
#include "script/NewText.h"
#include "tests/frontend/FrontEndFixture.h"
#include "tools/datagen/FrontEndPictures.h"

namespace {

using FrontEndData = FrontEndTest;

TEST_F(FrontEndData, EveryPictureLoadsWithItsSize) {
  const auto& manifest = datagen::FrontEndPictureManifest();
  ASSERT_GT(manifest.size(), 40u);
  for (const datagen::FrontEndPicture& picture : manifest) {
    CImage image(picture.name.c_str());
    ASSERT_TRUE(image.HasPixels()) << picture.name;
    EXPECT_EQ(image.GetWidth(), picture.frameWidth * picture.frames) << picture.name;
    EXPECT_EQ(image.GetHeight(), picture.height) << picture.name;
  }
}

TEST_F(FrontEndData, TheTextsThePagesNameAreKnown) {
  for (const datagen::TextKey& key : datagen::FrontEndKeys())
    EXPECT_STREQ(TextStrings.GetString(key.key.c_str()), key.english.c_str()) << key.key;
}

}  // namespace
