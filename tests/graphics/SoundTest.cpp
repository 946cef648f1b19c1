// Tests of CSound's own operations and of gpSound over the platform's sound service.
#include <gtest/gtest.h>

#include <map>

#include "RecordingSound.h"
#include "graphics/Sound.h"

namespace {

TEST(Sound, PlayOfOneIdUsesOnceTheStoredVolumeAndMiddlePan) {
  RecordingSound sound;
  sound.Play(7);
  sound.Volume(55);
  sound.Play(8);
  ASSERT_EQ(sound.plays.size(), 2u);
  EXPECT_EQ(sound.plays[0].id, 7);
  EXPECT_EQ(sound.plays[0].type, _Once_);
  EXPECT_EQ(sound.plays[0].volume, 10000);
  EXPECT_EQ(sound.plays[0].pan, 128);
  EXPECT_EQ(sound.plays[1].volume, 55);
}

TEST(Sound, RandomChoiceTakesEveryIdAndNothingElse) {
  RecordingSound sound;
  for (int i = 0; i < 1000; ++i) sound.Play(5, 9);
  for (int i = 0; i < 1000; ++i) sound.Play(1, 2, 3, 4, 6);
  std::map<int, int> counts;
  for (const PlayCall& call : sound.plays) ++counts[call.id];
  ASSERT_EQ(counts.size(), 7u);
  // Roughly even: each of two ids about half of 1,000 plays, each of five about a fifth.
  EXPECT_GT(counts[5], 400);
  EXPECT_GT(counts[9], 400);
  for (int id : {1, 2, 3, 4, 6}) EXPECT_GT(counts[id], 120) << id;
}

TEST(Sound, EffectTableRegistersAll34WithTheirVoices) {
  RecordingSound sound;
  EXPECT_EQ(RegisterSoundEffects(), 34);
  ASSERT_EQ(sound.added.size(), 34u);
  EXPECT_EQ(sound.added[0].voices, 1);
  EXPECT_EQ(sound.added[11].voices, 1);
  EXPECT_EQ(sound.added[12].voices, 0);
  EXPECT_NE(sound.added[33].file.find("UUFB.wav"), std::string::npos);
}

TEST(Sound, GameSoundLoadsTheGeneratedEffectsAndServesTheWidgets) {
  CreateGameSound();
  ASSERT_NE(gpSound, nullptr);
  EXPECT_EQ(RegisterSoundEffects(), kSoundEffectCount);
  PlayInterfaceSound(3);
  EXPECT_TRUE(gpSound->IsPlaying(3));
  EXPECT_FALSE(gpSound->IsPlaying(4));
  gpSound->Play(200);  // out of range: ignored
  DeleteGameSound();
  EXPECT_EQ(gpSound, nullptr);
  PlayInterfaceSound(3);  // without the sound object: silent
}

}  // namespace
