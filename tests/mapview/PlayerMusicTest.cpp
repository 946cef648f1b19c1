// The music follows the local player's country: the war list while it is at war, the peace list
// otherwise, a scenario's own list before both.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "GameWrapper/SimpleSound.h"
#include "graphics/Song.h"
#include "politics/Diplomacy.h"
#include "session/StartUp.h"
#include "tests/mapview/PlayerFixture.h"
#include "tools/datagen/Sounds.h"

namespace {

class PlayerMusicTest : public PlayerTest {
 protected:
  void SetUp() override {
    PlayerTest::SetUp();
    music_ = std::filesystem::temp_directory_path() /
             ("veltara-music-" + std::to_string(::getpid()) + "-" +
              ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(music_);
    std::snprintf(MusicPath, sizeof(MusicPath), "%s", music_.c_str());
    nomusic = false;
    first = true;
  }
  void TearDown() override {
    RemoveSongHandler();
    std::snprintf(MusicPath, sizeof(MusicPath), "music");
    std::filesystem::remove_all(music_);
    PlayerTest::TearDown();
  }
  void Write(const char* name, const std::string& text) {
    std::ofstream(music_ / name, std::ios::binary) << text;
  }
  // The one playable song: a three-second MP3 under the name its list uses.
  void OnlySong(const char* name) {
    for (const auto& entry : std::filesystem::directory_iterator(music_))
      if (entry.path().extension() == ".mp3") std::filesystem::remove(entry.path());
    std::vector<int16_t> samples(22050 * 3);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 60) % 16000 - 8000);
    std::string error;
    ASSERT_TRUE(datagen::WriteMp3(music_ / (std::string(name) + ".mp3"), samples, 22050, error))
        << error;
  }

  std::filesystem::path music_;
};

TEST_F(PlayerMusicTest, WarPeaceOrTheScenariosOwnList) {
  CSimpleSound service;
  Write("lobby.txt", "lobby song\n");
  Write("war.txt", "war song\n");
  Write("peace.txt", "peace song\n");
  Write("custom.txt", "custom song\n");
  OnlySong("peace song");
  CreateSongHandler();
  EXPECT_TRUE(service.MusicPlaying()) << "at peace: the peace list";
  ASSERT_NE(player->m_pDiplomacy, nullptr);
  // Only the expected list's song file exists, so music plays only when that list was chosen.
  struct Case {
    bool war, custom;
    const char* playable;
  } const cases[] = {
      {true, false, "war song"}, {false, false, "peace song"}, {true, true, "custom song"}};
  for (const Case& c : cases) {
    player->m_pDiplomacy->m_bAtWar = c.war;
    if (c.custom)
      gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, "custom.txt");
    else
      gpSongHandler->ClearPlayList(PLAYLIST_CUSTOM);
    OnlySong(c.playable);
    service.StopMusic();
    gpSongHandler->SwitchSong();
    EXPECT_TRUE(service.MusicPlaying()) << c.playable;
  }
  player->m_pDiplomacy->m_bAtWar = false;
}

}  // namespace
