// Tests of the combat sound patterns: the sequence a battle plays, distance, and the list.
#include <gtest/gtest.h>

#include <set>

#include "RecordingSound.h"
#include "graphics/CombatSoundPattern.h"

namespace {

// The timer calls (1-based) at which each play row runs, and the ids a row may choose.
struct Expected {
  int call;
  std::set<int> ids;
};

// Each row's call follows from the waits: 1 + 8 * 4 = 33, then 33 + 7 * 4 = 61, and so on to 317,
// where the first row's ids return. A row picks one of its ids, so sets are compared, and each
// call in between must play nothing.
TEST(CombatSoundPattern, LandBattlePlaysItsScriptInTimeAndLoops) {
  RecordingSound sound;
  CPattern pattern(_LandCombatPattern, 4, CPoint{100, 100});
  // Rows wait 8, 7, 6, 14, 8, 8, 7, 7, 14 steps of 4 calls; then the jump starts again.
  const Expected expected[] = {{1, {6, 11, 8}},   {33, {7, 8, 6}},    {61, {6, 9, 7}},
                               {85, {7, 6, 9}},   {141, {6, 11, 10}}, {173, {11, 10}},
                               {205, {8, 7, 6}},  {233, {10, 9}},     {261, {6, 8}},
                               {317, {6, 11, 8}}, {349, {7, 8, 6}}};
  size_t next = 0;
  for (int call = 1; call <= 360; ++call) {
    size_t before = sound.plays.size();
    ASSERT_TRUE(pattern.UpdateSong(CPoint{100, 100}));
    if (next < std::size(expected) && call == expected[next].call) {
      ASSERT_EQ(sound.plays.size(), before + 1) << "call " << call;
      EXPECT_TRUE(expected[next].ids.count(sound.plays.back().id)) << "call " << call;
      EXPECT_EQ(pattern.GetLastSound(), sound.plays.back().id);
      ++next;
    } else {
      ASSERT_EQ(sound.plays.size(), before) << "call " << call;
    }
  }
  // Without this check, a script that stopped early could go unnoticed for its last rows.
  EXPECT_EQ(next, std::size(expected));
}

TEST(CombatSoundPattern, NavalAndBombardJumpBackToRowOne) {
  RecordingSound sound;
  CPattern naval(_NavalCombatPattern, 1, CPoint{-1, -1});
  // Period 1: rows at calls 1, 17, 34, 50, then row 1 again at 68.
  for (int call = 1; call <= 68; ++call) naval.UpdateSong(CPoint{0, 0});
  ASSERT_EQ(sound.plays.size(), 5u);
  // Rows count from 0 and the current row is the one after the last played. Reading 2 here shows
  // that the jump went to row 1, so row 0 plays only at the start.
  EXPECT_EQ(naval.GetCurrentRow(), 2);
  sound.plays.clear();
  CPattern bombard(_BombardPattern, 1, CPoint{-1, -1});
  // The first call plays at once, then come waits of 33, 30 and 32 calls: 96 calls for four plays.
  for (int call = 1; call <= 1 + 33 + 30 + 32; ++call) bombard.UpdateSong(CPoint{0, 0});
  ASSERT_EQ(sound.plays.size(), 4u);
  for (const PlayCall& p : sound.plays) EXPECT_TRUE(p.id >= 0 && p.id <= 2);
  for (const PlayCall& p : sound.plays) EXPECT_EQ(p.volume, sound.GetVolume());
}

// Loudness starts at 192 and loses 1 for each full 8 units: 80 away gives 192 - 10 = 182, 1535
// away gives 192 - 191 = 1, and from 1536 on it is 0. In the last case the squared distances don't
// fit in 32 bits, yet the result must still be 0.
TEST(CombatSoundPattern, LoudnessFallsWithDistanceAndFarBattlesRunSilently) {
  CPattern pattern(_AirCombatPattern, 4, CPoint{1000, 1000});
  struct {
    CPoint listener;
    int loudness;
  } const cases[] = {{{1000, 1000}, 192},      {{1080, 1000}, 182},
                     {{1000, 2000}, 67},       {{1000 + 1543, 1000}, 0},
                     {{1000 + 1535, 1000}, 1}, {{-2000000000, -2000000000}, 0}};
  for (auto c : cases)
    EXPECT_EQ(pattern.Loudness(c.listener), c.loudness) << c.listener.x << "," << c.listener.y;
  // A pattern at -1, -1 has no place on the map, so its loudness is 128 wherever the listener is.
  EXPECT_EQ(CPattern(_AirCombatPattern, 4, CPoint{-1, -1}).Loudness(CPoint{5000, 5000}), 128);

  RecordingSound sound;
  // Out of earshot the script still advances, so a listener who comes near joins it midway.
  for (int call = 0; call < 200; ++call) pattern.UpdateSong(CPoint{9000, 9000});
  EXPECT_TRUE(sound.plays.empty());
  EXPECT_GT(pattern.GetCurrentRow(), 0);
}

TEST(CombatSoundPattern, ListHoldsEachOnceAndDeletesWhatEnds) {
  RecordingSound sound;
  // All three choices are 20, so the random pick can't matter and the plays of this script can be
  // counted by id.
  static SRow shortScript[] = {{PATTERN_PLAY, 1, 86, {20, 20, 20}, 128, 128, 0},
                               {PATTERN_WAIT, 2, 0, {0, 0, 0}, 128, 128, 0},
                               {PATTERN_END, 0, 0, {0, 0, 0}, 128, 128, 0}};
  CPatternList list;
  auto* battle = new CPattern(_LandCombatPattern, 4, CPoint{-1, -1});
  auto* ending = new CPattern(shortScript, 1, CPoint{-1, -1});
  list.AddPattern(battle);
  list.AddPattern(battle);
  list.AddPattern(ending);
  EXPECT_EQ(list.GetSize(), 2);
  for (int call = 0; call < 5; ++call) list.UpdatePatterns(CPoint{0, 0});
  // The short script played once, waited and ended: removed and deleted by the list.
  EXPECT_EQ(list.GetSize(), 1);
  EXPECT_TRUE(list.Contains(battle));
  // Removing a pattern only takes it off the list. It then belongs to the caller, who deletes it
  // below, whereas `ending` must not be touched after the updates.
  list.RemovePattern(battle);
  EXPECT_EQ(list.GetSize(), 0);
  delete battle;
  int twenty = 0;
  for (const PlayCall& p : sound.plays) twenty += p.id == 20;
  EXPECT_EQ(twenty, 1);
}

TEST(CombatSoundPattern, InitStartsTheScriptAgain) {
  RecordingSound sound;
  CPattern pattern(_NavalCombatPattern, 1, CPoint{-1, -1});
  // Twenty calls play rows 0 and 1 and stop inside the second wait. Init drops that wait too, so
  // the very next call plays row 0.
  for (int call = 0; call < 20; ++call) pattern.UpdateSong(CPoint{0, 0});
  EXPECT_EQ(pattern.GetCurrentRow(), 2);
  pattern.Init();
  sound.plays.clear();
  pattern.UpdateSong(CPoint{0, 0});
  EXPECT_EQ(pattern.GetCurrentRow(), 1);
  EXPECT_EQ(sound.plays.size(), 1u);
}

}  // namespace
