// Tests of the sound service with SDL's dummy audio driver: loading, playing and querying slots,
// the volume scale, and the music track.
#include <SDL.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <thread>

#include "GameWrapper/SimpleSound.h"
#include "SoundFiles.h"

namespace {

using namespace soundtest;

// Polls until the condition holds or a generous limit passes; the result is what counts.
bool Eventually(const std::function<bool()>& condition, int limitMs = 5000) {
  auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(limitMs);
  while (std::chrono::steady_clock::now() < end) {
    if (condition()) return true;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
  }
  return condition();
}

class SimpleSoundTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = TempFolder(::testing::UnitTest::GetInstance()->current_test_info()->name());
    shortWav = SoxWav(dir, "short", 22050, 1, 16, 0.1);
    longWav = SoxWav(dir, "long", 11025, 2, 8, 5.0);
    ASSERT_FALSE(shortWav.empty());
    ASSERT_FALSE(longWav.empty());
    sound = std::make_unique<CSimpleSound>();
    sound->SetNoMusicFlag(&noMusic);
    ASSERT_TRUE(sound->AudioOpen()) << SDL_GetError();
  }
  void TearDown() override {
    sound.reset();
    std::filesystem::remove_all(dir);
  }
  int Add(int id, const std::string& path) {
    std::string copy = path;
    return sound->AddSound(id, copy.data(), Voices(0));
  }

  std::filesystem::path dir;
  std::string shortWav, longWav;
  bool noMusic = false;
  std::unique_ptr<CSimpleSound> sound;
};

TEST_F(SimpleSoundTest, AddSoundLoadsWhatItCanAndNothingOutsideTheSlots) {
  EXPECT_EQ(Add(0, shortWav), 1);
  EXPECT_TRUE(sound->HasSound(0));
  EXPECT_EQ(Add(1, (dir / "missing.wav").string()), 0);
  EXPECT_FALSE(sound->HasSound(1));
  WriteAll((dir / "text.wav").string(), {'h', 'e', 'l', 'l', 'o'});
  EXPECT_EQ(Add(2, (dir / "text.wav").string()), 1);
  EXPECT_FALSE(sound->HasSound(2));
  // Game paths with backslashes.
  std::filesystem::create_directories(dir / "sfx" / "wave");
  std::filesystem::copy_file(shortWav, dir / "sfx" / "wave" / "CBA1.wav");
  EXPECT_EQ(Add(3, dir.string() + "\\sfx\\wave\\CBA1.wav"), 1);
  EXPECT_TRUE(sound->HasSound(3));
  // Ids of 128 or more (and negative ones) are refused, never used as an index.
  for (int id : {128, 129, 1000, -1}) {
    EXPECT_EQ(Add(id, shortWav), 0) << id;
    sound->Play(id, _Once_, 100, 128);
    sound->Volume(id, 50);
    EXPECT_FALSE(sound->IsPlaying(id)) << id;
    EXPECT_FALSE(sound->HasSound(id)) << id;
  }
}

// What one slot does after a sequence of calls.
struct SlotCase {
  const char* name;
  std::vector<const char*> calls;
  bool playingRightAfter;
};

TEST_F(SimpleSoundTest, PlayStopPauseAndQueryByTable) {
  const SlotCase cases[] = {
      {"never played", {}, false},
      {"played", {"play"}, true},
      // A started sound plays to its end: stop, pause and removal leave it playing.
      {"played then stopped", {"play", "stop"}, true},
      {"played then paused", {"play", "pause"}, true},
      {"paused and resumed", {"play", "pause", "resume"}, true},
      {"played then removed", {"play", "remove"}, true},
      {"played twice", {"play", "play"}, true},
      {"looped request", {"loop"}, true},
  };
  for (const SlotCase& c : cases) {
    // A fresh service per case, so no earlier play leaks into the next.
    sound.reset();
    sound = std::make_unique<CSimpleSound>();
    ASSERT_EQ(Add(5, longWav), 1);
    ASSERT_EQ(Add(6, shortWav), 1);
    for (const char* call : c.calls) {
      std::string_view op = call;
      if (op == "play") sound->Play(5, _Once_, 100, 128);
      if (op == "loop") sound->Play(5, _Loop_, 100, 128);
      if (op == "stop") sound->Stop(5);
      if (op == "pause") sound->Pause(5);
      if (op == "resume") sound->Resume(5);
      if (op == "remove") sound->RemoveSound(5);
    }
    EXPECT_EQ(sound->IsPlaying(5), c.playingRightAfter) << c.name;
    EXPECT_FALSE(sound->IsPlaying(6)) << c.name;
  }
}

TEST_F(SimpleSoundTest, ShortSoundEndsAndTheFirstQueryAfterSaysSo) {
  ASSERT_EQ(Add(7, shortWav), 1);
  sound->Play(7, _Once_, 100, 128);
  EXPECT_TRUE(sound->IsPlaying(7));
  EXPECT_TRUE(Eventually([&] { return !sound->IsPlaying(7); }));
  // Played again, it starts from its beginning.
  sound->Play(7, _Once_, 100, 128);
  EXPECT_TRUE(sound->IsPlaying(7));
}

TEST(SoundVolumeScale, IsContinuousUpToFullVolume) {
  struct {
    int game, movie;
  } const cases[] = {{0, 0}, {1, 2}, {50, 128}, {99, 253}, {100, 256}, {150, 256}, {-5, 0}};
  for (auto c : cases) EXPECT_EQ(Kestrel::SoundVolumeScale(c.game), c.movie) << c.game;
  for (int v = 1; v <= 100; ++v)
    EXPECT_LE(Kestrel::SoundVolumeScale(v) - Kestrel::SoundVolumeScale(v - 1), 3) << v;
}

TEST_F(SimpleSoundTest, VolumeSetsOneSlotOrAll) {
  ASSERT_EQ(Add(1, shortWav), 1);
  ASSERT_EQ(Add(2, shortWav), 1);
  sound->Volume(1, 99);
  EXPECT_EQ(sound->SlotVolume(1), 253);
  EXPECT_EQ(sound->SlotVolume(2), 256);
  sound->Volume(50);
  EXPECT_EQ(sound->SlotVolume(1), 128);
  EXPECT_EQ(sound->SlotVolume(2), 128);
  sound->Volume(3, 50);  // an empty slot: nothing
  EXPECT_EQ(sound->SlotVolume(3), 0);
}

TEST_F(SimpleSoundTest, MusicPlaysEndsAndObeysTheMusicSwitch) {
  std::string song = SoxWav(dir, "song", 22050, 2, 16, 0.2);
  std::string longSong = SoxWav(dir, "longsong", 22050, 2, 16, 5.0);
  EXPECT_EQ(sound->MusicPlay((dir / "none.mp3").string().c_str()), 0);
  EXPECT_FALSE(sound->MusicPlaying());
  ASSERT_EQ(sound->MusicPlay(longSong.c_str()), 1);
  EXPECT_TRUE(sound->MusicPlaying());
  sound->MusicVolume(99);
  EXPECT_EQ(sound->MusicMovieVolume(), 253);
  // Switched off: refused, and the current track keeps playing.
  noMusic = true;
  EXPECT_EQ(sound->MusicPlay(song.c_str()), 0);
  EXPECT_TRUE(sound->MusicPlaying());
  noMusic = false;
  ASSERT_EQ(sound->MusicPlay(song.c_str()), 1);
  EXPECT_TRUE(Eventually([&] { return !sound->MusicPlaying(); }));
  sound->StopMusic();
  EXPECT_FALSE(sound->MusicPlaying());
}

// Counts the lines of the text that hold the needle.
int LinesWith(const std::string& text, const std::string& needle) {
  int count = 0;
  for (size_t at = text.find(needle); at != std::string::npos; at = text.find(needle, at + 1))
    ++count;
  return count;
}

// A machine without a sound device plays every sound it was given as silence, without a report;
// only a slot that never got a sound, or a sound added twice, is a fault.
TEST(SimpleSoundWithoutDevice, PlaysAddedSoundsSilentlyAndReportsOnlyFaults) {
  const std::filesystem::path dir = TempFolder("WithoutDevice");
  const std::string wav = SoxWav(dir, "short", 22050, 1, 16, 0.1);
  ASSERT_FALSE(wav.empty());
  const char* driver = std::getenv("SDL_AUDIODRIVER");
  const std::string kept = driver ? driver : "";
  ::setenv("SDL_AUDIODRIVER", "no-such-device", 1);
  {
    ::testing::internal::CaptureStderr();
    CSimpleSound sound;
    const std::string startUp = ::testing::internal::GetCapturedStderr();
    EXPECT_FALSE(sound.AudioOpen());
    EXPECT_EQ(LinesWith(startUp, "WARN"), 1) << startUp;
    std::string copy = wav;
    EXPECT_EQ(sound.AddSound(4, copy.data(), Voices(0)), 1);
    std::string missing = (dir / "missing.wav").string();
    EXPECT_EQ(sound.AddSound(5, missing.data(), Voices(0)), 0);
    ::testing::internal::CaptureStderr();
    for (int i = 0; i < 3; ++i) sound.Play(4, _Once_, 100, 128);
    EXPECT_FALSE(sound.IsPlaying(4));
    const std::string played = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(played, "");
    ::testing::internal::CaptureStderr();
    sound.Play(5, _Once_, 100, 128);
    sound.Play(6, _Once_, 100, 128);
    EXPECT_EQ(sound.AddSound(4, copy.data(), Voices(0)), 1);
    const std::string faults = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(LinesWith(faults, "mSounds[id]"), 2) << faults;
    EXPECT_EQ(LinesWith(faults, "!mSounds[handle]"), 1) << faults;
  }
  if (driver)
    ::setenv("SDL_AUDIODRIVER", kept.c_str(), 1);
  else
    ::unsetenv("SDL_AUDIODRIVER");
  std::filesystem::remove_all(dir);
}

int gReceiveTicks = 0;

TEST_F(SimpleSoundTest, TicklingGivesTheNetworkItsReceiveWhenRegistered) {
  gSoundtrackLinks.NetworkReceiveTick = [] { return ++gReceiveTicks > 0; };
  TickleQTSoundtrack();
  TickleQTSoundtrack();
  EXPECT_EQ(gReceiveTicks, 2);
  gSoundtrackLinks.NetworkReceiveTick = nullptr;
  TickleQTSoundtrack();
  EXPECT_EQ(gReceiveTicks, 2);
  EXPECT_EQ(CSimpleSound::Current(), sound.get());
  sound.reset();
  EXPECT_EQ(CSimpleSound::Current(), nullptr);
  TickleQTSoundtrack();
}

}  // namespace
