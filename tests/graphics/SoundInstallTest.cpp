// The sound's start-up, frame and shut-down entries over the dummy audio driver.
#include <gtest/gtest.h>

#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "graphics/SoundInstall.h"
#include "session/WorldLinks.h"
#include "tests/core/DataFolderFixture.h"

namespace {

class SoundInstallTest : public DataFolderTest {
 protected:
  void TearDown() override {
    gWorldLinks = CWorldLinks{};
    RemoveSongHandler();
    DeleteGameSound();
    DataFolderTest::TearDown();
  }
};

TEST_F(SoundInstallTest, StartUpMakesTheServiceAndTheMusicHandlerAndShutDownRemovesThem) {
  InstallSoundLinks();
  ASSERT_NE(gWorldLinks.InitSound, nullptr);
  ASSERT_NE(gWorldLinks.ShutDownSound, nullptr);
  // No effect files in this folder: every number stays silent and start-up goes on.
  gWorldLinks.InitSound(40);
  ASSERT_NE(gpSound, nullptr);
  EXPECT_EQ(gpSound->GetVolume(), 40);
  EXPECT_NE(gpSongHandler, nullptr);
  gWorldLinks.UpdateMusic();
  gWorldLinks.ShutDownSound();
  EXPECT_EQ(gpSound, nullptr);
  EXPECT_EQ(gpSongHandler, nullptr);
}

TEST_F(SoundInstallTest, LongLoadsKeepTheMusicGoing) {
  InstallSoundLinks();
  EXPECT_NE(gWorldLinks.Tickle, nullptr);
}

TEST_F(SoundInstallTest, AnEntryAlreadyFilledStays) {
  static int calls = 0;
  gWorldLinks.InitSound = [](int) { ++calls; };
  InstallSoundLinks();
  gWorldLinks.InitSound(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gpSound, nullptr);
}

}  // namespace
