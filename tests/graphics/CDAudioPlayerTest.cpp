// Tests of the CD audio player's bookkeeping over a stand-in MCI service and clock.
#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "WindowsCompat/Time.h"
#include "WindowsCompat/stubs.h"
#include "graphics/CDAudioPlayer.h"

namespace {

using Windows::DWORD;
using Windows::UINT;

struct FakeDisc {
  int tracks = 0;
  // The low byte holds the minutes: 0x000302 is 2 minutes 3 seconds.
  std::vector<DWORD> msf;  // per track from 1: minutes | seconds << 8 | frames << 16
  std::vector<UINT> messages;
  std::vector<MCI_PLAY_PARMS> plays;
  DWORD now = 1000;
};
FakeDisc* gDisc = nullptr;

// Stands in for the MCI command call. It logs each message and fills in the reply for opening, the
// track count and track lengths; the result 0 means success. It gives no playing state, so the
// player has to work that out from the clock.
DWORD FakeSend(UINT, UINT message, uintptr_t flags, uintptr_t parameters) {
  gDisc->messages.push_back(message);
  if (message == MCI_OPEN) reinterpret_cast<MCI_OPEN_PARMSA*>(parameters)->wDeviceID = 7;
  if (message == MCI_STATUS) {
    auto* status = reinterpret_cast<MCI_STATUS_PARMS*>(parameters);
    if (status->dwItem == MCI_STATUS_NUMBER_OF_TRACKS) status->dwReturn = uintptr_t(gDisc->tracks);
    if (status->dwItem == MCI_STATUS_LENGTH && (flags & MCI_TRACK))
      status->dwReturn = status->dwTrack <= gDisc->msf.size() ? gDisc->msf[status->dwTrack - 1]
                                                              : 0x000302;  // 2:03
  }
  // Stored as a copy, so the record outlives the caller's parameter block.
  if (message == MCI_PLAY) gDisc->plays.push_back(*reinterpret_cast<MCI_PLAY_PARMS*>(parameters));
  return 0;
}
DWORD FakeTime() { return gDisc->now; }

class CDPlayerTest : public ::testing::Test {
 protected:
  // The hooks must be in place before a player is made, since making one already reads the disc.
  // For the same reason each test fills in the disc first.
  void SetUp() override {
    gDisc = &disc;
    CDPlayer::sSendCommand = FakeSend;
    CDPlayer::sTime = FakeTime;
  }
  void TearDown() override {
    CDPlayer::sSendCommand = Windows::mciSendCommandA;
    CDPlayer::sTime = Windows::timeGetTime;
    gDisc = nullptr;
  }
  FakeDisc disc;
};

TEST_F(CDPlayerTest, ReadsTracksAndCapsTheCountAt100) {
  disc.tracks = 120;
  CDPlayer player;
  EXPECT_EQ(player.GetTrackCount(), 100);
  // No lengths are listed, so each track gets the default 2:03, which is 2 * 60 + 3 = 123 seconds.
  EXPECT_EQ(player.GetTrackLength(100), 123);
  EXPECT_EQ(player.GetDeviceID(), 7u);
  EXPECT_EQ(player.GetTrackLength(101), 0);
}

TEST_F(CDPlayerTest, PlaysOnlyTracksOfTheDiscAndTellsTheClock) {
  disc.tracks = 3;
  disc.msf = {0x000001, 0x000003, 0x2A0002};  // 1:00, 3:00, 2:00 and 42 frames
  CDPlayer player;
  player.Play(0);
  player.Play(4);
  EXPECT_TRUE(disc.plays.empty());
  player.Play(2);
  ASSERT_EQ(disc.plays.size(), 1u);
  // Positions are packed as track, minutes, seconds and frames from the low byte up. Track 2 runs
  // from its own 0:00 to 3:00, so the disc's length moves up by 8 bits to make room for the track
  // number.
  EXPECT_EQ(disc.plays[0].dwFrom, 2u);
  EXPECT_EQ(disc.plays[0].dwTo, 2u | 3u << 8);
  player.Play(3);
  EXPECT_EQ(disc.plays[1].dwTo, 3u | 2u << 8 | 42u << 24);
  player.Play(2);
  // A 3-minute track is playing until 180,000 ms after its start.
  disc.now += 179999;
  EXPECT_EQ(player.IsPlaying(), 2);
  disc.now += 1;
  EXPECT_EQ(player.IsPlaying(), 0);
  EXPECT_EQ(player.GetLastTrack(), 2);
  player.Stop();
  EXPECT_EQ(player.GetCurrentTrack(), 0);
  EXPECT_EQ(player.IsPlaying(), 0);
}

TEST_F(CDPlayerTest, PauseHoldsTheClockAndResumeMovesTheStart) {
  disc.tracks = 1;
  disc.msf = {0x000001};  // 1:00
  CDPlayer player;
  player.Play(1);
  // Half of the 60,000 ms track is played before the pause. The 10,000,000 ms spent paused don't
  // count, and a paused track still reports as playing, so exactly 30,000 ms remain after the
  // resume.
  disc.now += 30000;
  player.PauseResume();
  EXPECT_TRUE(player.IsPaused());
  disc.now += 10000000;
  EXPECT_EQ(player.IsPlaying(), 1);
  player.PauseResume();
  EXPECT_FALSE(player.IsPaused());
  disc.now += 29999;
  EXPECT_EQ(player.IsPlaying(), 1);
  disc.now += 1;
  EXPECT_EQ(player.IsPlaying(), 0);
}

TEST_F(CDPlayerTest, ShuffleChoosesAmongTheRightTracksAndNothingWithoutTracks) {
  disc.tracks = 0;
  {
    CDPlayer empty;
    empty.Shuffle();
    empty.ShuffleExc(short(-1));
    empty.Shuffle(short(-1));
    EXPECT_TRUE(disc.plays.empty());
  }
  disc.tracks = 5;
  CDPlayer player;
  std::set<int> shuffled, listed, excluded;
  for (int i = 0; i < 200; ++i) {
    player.Shuffle();
    shuffled.insert(player.GetCurrentTrack());
    // The track lists end with -1. Listing 2 and 4, or excluding 1, 3 and 5 of the five tracks,
    // leaves the same two to choose from.
    player.Shuffle(short(2), 4, -1);
    listed.insert(player.GetCurrentTrack());
    player.ShuffleExc(short(1), 3, 5, -1);
    excluded.insert(player.GetCurrentTrack());
  }
  EXPECT_EQ(shuffled, (std::set<int>{1, 2, 3, 4, 5}));
  EXPECT_EQ(listed, (std::set<int>{2, 4}));
  EXPECT_EQ(excluded, (std::set<int>{2, 4}));
  size_t before = disc.plays.size();
  // With all five tracks excluded nothing is left to choose, so no play command may be sent.
  player.ShuffleExc(short(1), 2, 3, 4, 5, -1);
  EXPECT_EQ(disc.plays.size(), before);
}

TEST_F(CDPlayerTest, DisabledPlayerDoesNothing) {
  disc.tracks = 4;
  CDPlayer player;
  player.SetDisabled(true);
  // Counted after the player is made, because opening and reading the disc send messages of their
  // own.
  size_t messages = disc.messages.size();
  player.Play(1);
  player.Shuffle();
  player.PauseResume();
  player.Stop();
  EXPECT_EQ(player.IsPlaying(), 0);
  EXPECT_EQ(player.ReadCDInfo(), 0);
  EXPECT_EQ(disc.messages.size(), messages);
  player.SetDisabled(false);
}

TEST(CDPlayerOnThisPlatform, TheSystemsServiceReportsAnEmptyDisc) {
  CDPlayer player;
  EXPECT_EQ(player.GetTrackCount(), 0);
  player.Shuffle();
  EXPECT_EQ(player.IsPlaying(), 0);
  InitCDROMDrive();
  EXPECT_STREQ(GetCDROMDrive(), "");
}

}  // namespace
