// The sound's start-up, frame and shut-down entries over the dummy audio driver.
#include <gtest/gtest.h>

#include "graphics/Song.h"
#include "graphics/Sound.h"
#include "graphics/SoundInstall.h"
#include "session/SessionLinks.h"
#include "tests/core/DataFolderFixture.h"

namespace {

class SoundInstallTest : public DataFolderTest {
 protected:
  void TearDown() override {
    gSessionLinks = CSessionLinks{};
    RemoveSongHandler();
    DeleteGameSound();
    DataFolderTest::TearDown();
  }
};

TEST_F(SoundInstallTest, StartUpMakesTheServiceAndTheMusicHandlerAndShutDownRemovesThem) {
  InstallSoundLinks();
  ASSERT_NE(gSessionLinks.InitSound, nullptr);
  ASSERT_NE(gSessionLinks.ShutDownSound, nullptr);
  // No effect files in this folder: every number stays silent and start-up goes on.
  gSessionLinks.InitSound(40);
  ASSERT_NE(gpSound, nullptr);
  EXPECT_EQ(gpSound->GetVolume(), 40);
  EXPECT_NE(gpSongHandler, nullptr);
  gSessionLinks.UpdateMusic();
  gSessionLinks.ShutDownSound();
  EXPECT_EQ(gpSound, nullptr);
  EXPECT_EQ(gpSongHandler, nullptr);
}

TEST_F(SoundInstallTest, LongLoadsKeepTheMusicGoing) {
  InstallSoundLinks();
  EXPECT_NE(gSessionLinks.Tickle, nullptr);
}

TEST_F(SoundInstallTest, AnEntryAlreadyFilledStays) {
  static int calls = 0;
  gSessionLinks.InitSound = [](int) { ++calls; };
  InstallSoundLinks();
  gSessionLinks.InitSound(10);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(gpSound, nullptr);
}

}  // namespace
