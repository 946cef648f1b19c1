// The loading picture chosen by the screen's width, drawn into the back buffer and kept until
// dropped; start-up's font step with the dummy sprite and the battle bar's pictures.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "graphics/LoadPicture.h"
#include "graphics/ProgressBar.h"
#include "graphics/Sprite.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "session/StartUp.h"
#include "tests/core/DataFolderFixture.h"
#include "tools/datagen/BarPictures.h"
#include "tools/datagen/Fonts.h"
#include "tools/datagen/SkinPictures.h"

namespace {

class LoadPictureTest : public DataFolderTest {
 protected:
  void SetUp() override {
    DataFolderTest::SetUp();
    // These are statics shared by the whole test program, so each test sets them afresh instead of
    // relying on what an earlier one left.
    CVideo::_RGBFormat = 0;
    isActive = 0;  // nothing to present to
    std::string error;
    // A failure here skips the test body, but TearDown still runs.
    ASSERT_TRUE(datagen::WriteSkinPictures(".", error)) << error;
  }
  void TearDown() override {
    // Covers a test that a failed ASSERT ended before its own drop; after a normal run this is a
    // second drop with pLoadImage already null.
    DropLoadPicture();
    // The back buffer is a local of the test body and is gone by now, so the pointer must not
    // outlive it.
    CVideo::pBackBuffer = nullptr;
    DataFolderTest::TearDown();
  }
};

TEST_F(LoadPictureTest, PictureFollowsTheScreenWidthAndStaysUntilDropped) {
  // 1152 matches none of the three picture widths and falls back to the 800 picture, the one case
  // where pictureWidth differs from the screen's width.
  const struct {
    int width, height;
    const char* name;
    int pictureWidth;
  } cases[] = {{800, 600, "gfx\\load_800.bmp", 800},
               {1024, 768, "gfx\\load_1024.bmp", 1024},
               {1280, 1024, "gfx\\load_1280.bmp", 1280},
               {1152, 864, "gfx\\load_800.bmp", 800}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.width);
    EXPECT_STREQ(LoadPictureName(c.width), c.name);
    CImage back(c.width, c.height, 16);
    // A marker value: a pixel that still holds it was not drawn.
    back.Fill16Bit(0x1234);
    CVideo::pBackBuffer = &back;
    ShowLoadPicture(1);
    ASSERT_NE(pLoadImage, nullptr);
    EXPECT_EQ(pLoadImage->GetWidth(), c.pictureWidth);
    // The outline's corner and the body both come from the picture.
    EXPECT_NE(back.GetPixel16(0, 0), 0x1234);
    // Half the picture's width, not the screen's: column 400 for the 1152 screen, where half the
    // screen would be 576.
    EXPECT_NE(back.GetPixel16(c.pictureWidth / 2, 300), 0x1234);
    DropLoadPicture();
    EXPECT_EQ(pLoadImage, nullptr);
    CVideo::pBackBuffer = nullptr;
  }
}

TEST_F(LoadPictureTest, FontStepClearsTheScreenAndShutDownFreesWhatItMade) {
  std::string error;
  ASSERT_TRUE(datagen::WriteFonts(".", error)) << error;
  ASSERT_TRUE(datagen::WriteBarPictures(".", error)) << error;
  CImage back(64, 32, 16);
  back.Fill16Bit(0x1234);
  CVideo::pBackBuffer = &back;
  InitFontsStep();
  EXPECT_EQ(back.GetPixel16(10, 10), 0);
  EXPECT_NE(pDummySprite, nullptr);
  EXPECT_NE(gpFontDB, nullptr);
  EXPECT_NE(CVXProgressBar::_pTypeA, nullptr);
  // The checks above are EXPECTs, which do not leave the test, so this runs even when one of them
  // fails.
  ShutDownFontsStep();
  EXPECT_EQ(pDummySprite, nullptr);
  EXPECT_EQ(gpFontDB, nullptr);
  EXPECT_EQ(CVXProgressBar::_pTypeA, nullptr);
}

}  // namespace
