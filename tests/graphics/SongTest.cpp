// Tests of the music handler: play lists, the choice of list and song, and the music switch.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>

#include "GameWrapper/SimpleSound.h"
#include "graphics/Song.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "tools/datagen/Sounds.h"

namespace {

// Gives each test its own music folder and points the global path, flags and settings at the
// test's state. The test name and process id in the folder name keep parallel runs apart.
class SongTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = std::filesystem::temp_directory_path() /
          ("song_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) +
           "_" + std::to_string(getpid()));
    std::filesystem::create_directories(dir);
    std::snprintf(MusicPath, sizeof(MusicPath), "%s", dir.c_str());
    nomusic = false;
    first = true;
    settings.Record().musicVolume = 80;
    gpSettings = &settings;
  }
  // The handler goes first, while the settings and the folder it uses still exist. gpSettings
  // points at a member of this fixture and must be cleared before the fixture is destroyed. The
  // CSimpleSound of a test is a local and is already gone by now.
  void TearDown() override {
    RemoveSongHandler();
    gpSettings = nullptr;
    std::snprintf(MusicPath, sizeof(MusicPath), "music");
    std::filesystem::remove_all(dir);
  }
  // Binary mode keeps the \r\n of a list exactly as given on every platform.
  void Write(const char* name, const std::string& text) {
    std::ofstream(dir / name, std::ios::binary) << text;
  }
  // A three-second MP3 under the name the list uses.
  void Song(const char* name) {
    std::vector<int16_t> samples(22050 * 3);
    // A sawtooth from -8000 to 7980. The subtraction is unsigned and wraps for small values; the
    // cast brings the sign back, so i = 0 gives -8000.
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t((i * 60) % 16000 - 8000);
    std::string error;
    // A fatal failure leaves only this helper, not the test that called it.
    ASSERT_TRUE(datagen::WriteMp3(dir / (std::string(name) + ".mp3"), samples, 22050, error))
        << error;
  }
  // Copies the list's char pointers into strings, so that expectations compare text and not
  // addresses.
  static std::vector<std::string> Names(const CList<char*>& list) {
    std::vector<std::string> names;
    for (auto it = list.Head(); !it.IsNone(); it = it.Next()) names.push_back(it.Get());
    return names;
  }

  std::filesystem::path dir;
  CSettings settings;
};

TEST_F(SongTest, PlayListSkipsShortLinesAndRefusesNamesOutsideTheMusicFolder) {
  Write("list.txt", "a\r\nbb\r\nccc\r\n");
  Write("mixed.txt", "first song\nx\n../escape\nsub/dir\nlast\n");
  CSong song;
  song.LoadPlayList(PLAYLIST_CUSTOM, "list.txt");
  // The line end is stripped before the length is judged: "bb\r" would otherwise count three
  // characters and pass like "ccc".
  EXPECT_EQ(Names(song.GetList(PLAYLIST_CUSTOM)), std::vector<std::string>{"ccc"});
  EXPECT_TRUE(song.HasCustomSong());
  song.LoadPlayList(PLAYLIST_CUSTOM, "mixed.txt");
  // A load replaces the list, so "ccc" is gone. "x" is too short, and the two names with a slash
  // are refused while the lines after them are still read.
  EXPECT_EQ(Names(song.GetList(PLAYLIST_CUSTOM)), (std::vector<std::string>{"first song", "last"}));
  for (const char* bad :
       {"../list.txt", "..\\list.txt", "/etc/passwd", "sub\\list.txt", "", "c:list.txt"}) {
    // A refused list name also empties the list: the songs of mixed.txt are gone after the first
    // of these.
    song.LoadPlayList(PLAYLIST_CUSTOM, bad);
    EXPECT_FALSE(song.HasCustomSong()) << bad;
  }
  song.LoadPlayList(PLAYLIST_CUSTOM, "missing.txt");
  EXPECT_FALSE(song.HasCustomSong());
  song.LoadPlayList(PLAYLIST_CUSTOM, "list.txt");
  song.ClearPlayList(PLAYLIST_CUSTOM);
  EXPECT_FALSE(song.HasCustomSong());
}

TEST_F(SongTest, FirstSongIsTheFirstLobbyNameAndTheListFollowsTheSituation) {
  CSimpleSound service;
  Write("lobby.txt", "lobby one\nlobby two\n");
  Write("war.txt", "war song\n");
  Write("peace.txt", "peace song\n");
  Write("custom.txt", "custom song\n");
  // Only the first lobby song has a file, so music playing after the start proves that this one
  // was chosen.
  Song("lobby one");
  CreateSongHandler();
  ASSERT_NE(gpSongHandler, nullptr);
  EXPECT_FALSE(first);
  EXPECT_TRUE(service.MusicPlaying());
  // The volume goes from percent to a scale of 256 in whole numbers: 80 * 256 / 100 = 204.
  EXPECT_EQ(service.MusicMovieVolume(), 80 * 256 / 100);

  // Which list a switch takes without a player: custom first, else lobby (the player's war and
  // peace lists are the map view's tests). Only the expected list's song file exists, so music
  // plays only when that list was chosen.
  struct Case {
    bool custom;
    const char* playable;
  } const cases[] = {{true, "custom song"}, {false, "lobby two"}};
  // The folder is read into a vector before files are removed, so that the deletions do not
  // disturb a running directory iterator.
  for (const Case& c : cases) {
    if (c.custom) {
      gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, "custom.txt");
    } else {
      gpSongHandler->ClearPlayList(PLAYLIST_CUSTOM);
    }
    // Only the expected list's song exists while switching; any other choice finds no file.
    for (auto& entry : std::vector<std::filesystem::directory_entry>(
             std::filesystem::directory_iterator(dir), {}))
      if (entry.path().extension() == ".mp3") std::filesystem::remove(entry);
    Song(c.playable);
    // Silence first, so that music heard afterwards can only come from the switch.
    service.StopMusic();
    if (std::string(c.playable) == "lobby two") {
      // Random between the two lobby songs: switch until the one that exists plays.
      for (int i = 0; i < 50 && !service.MusicPlaying(); ++i) gpSongHandler->SwitchSong();
    } else {
      gpSongHandler->SwitchSong();
    }
    EXPECT_TRUE(service.MusicPlaying()) << c.playable;
  }
}

TEST_F(SongTest, TheMusicVolumeIsTheOptionsRecords) {
  CSimpleSound service;
  Write("lobby.txt", "lobby one\n");
  Song("lobby one");
  settings.Record().musicVolume = 77;
  CreateSongHandler();
  EXPECT_TRUE(service.MusicPlaying());
  EXPECT_EQ(service.MusicMovieVolume(), 77 * 256 / 100);
  // Without settings the song still starts, but at volume 0.
  gpSettings = nullptr;
  service.StopMusic();
  gpSongHandler->SwitchSong();
  EXPECT_TRUE(service.MusicPlaying());
  EXPECT_EQ(service.MusicMovieVolume(), 0) << "no options record, no music";
}

TEST_F(SongTest, NoMusicStartsNothingAndUpdateRetriesEmptyLists) {
  CSimpleSound service;
  // The service gets the flag's address, so later changes to nomusic reach it without another
  // call.
  service.SetNoMusicFlag(&nomusic);
  Write("lobby.txt", "lobby one\n");
  Song("lobby one");
  nomusic = true;
  CreateSongHandler();
  EXPECT_FALSE(service.MusicPlaying());
  gpSongHandler->Update();
  EXPECT_FALSE(service.MusicPlaying());
  // The flag stays set because no song has started; the next Update with music allowed then starts
  // one.
  EXPECT_TRUE(first);
  nomusic = false;
  gpSongHandler->Update();
  EXPECT_TRUE(service.MusicPlaying());
  EXPECT_EQ(gpSongHandler->Volume(40), 40);
  // 40 * 256 / 100 = 102, so Volume reaches the song already playing.
  EXPECT_EQ(service.MusicMovieVolume(), 40 * 256 / 100);
  // Empty lists: nothing to play, and nothing breaks.
  gpSongHandler->ClearPlayList(PLAYLIST_LOBBY);
  service.StopMusic();
  gpSongHandler->Update();
  EXPECT_FALSE(service.MusicPlaying());
}

// Separators, a colon, and two dots in a row anywhere are refused, so a plain name cannot lead out
// of the music folder. Null, empty and overlong names fail too.
TEST(MusicNames, OnlyPlainNamesPass) {
  struct {
    const char* name;
    bool plain;
  } const cases[] = {{"war.txt", true}, {"my list", true}, {"..", false},
                     {"a/b", false},    {"a\\b", false},   {"", false},
                     {nullptr, false},  {"c:x", false},    {"x..y", false}};
  for (auto c : cases) EXPECT_EQ(IsPlainMusicName(c.name), c.plain) << (c.name ? c.name : "null");
  std::string longName(300, 'a');
  EXPECT_FALSE(IsPlainMusicName(longName.c_str()));
}

}  // namespace
