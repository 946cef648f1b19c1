// Tests of the queued movie stream: what it posts, its segment bookkeeping, and its deletion.
#include <gtest/gtest.h>

#include <algorithm>

#include "GameWrapper/DirectMoviePlayer.h"
#include "SoundFiles.h"
#include "WindowsCompat/Threads.h"

namespace {

using Kestrel::CommandQueue_Lockable;
using Kestrel::DirectMoviePlayer;
using Kestrel::gAllStreams;
using Kestrel::gDefaultQueue;

TEST(DirectMoviePlayer, PostsItsOperationsAndDestroysItselfOnTheQueue) {
  auto dir = soundtest::TempFolder("direct");
  soundtest::WriteAll((dir / "clip.mov").string(), {1, 2, 3});
  CommandQueue_Lockable& queue = gDefaultQueue.queue();
  // Runs whatever is already queued, so that the checks for an empty queue below speak of this
  // player alone.
  queue.run();
  auto* player = new DirectMoviePlayer();
  EXPECT_EQ(std::count(gAllStreams.begin(), gAllStreams.end(), player), 1);
  // A missing file is refused at once and posts nothing.
  EXPECT_EQ(player->openFile((dir / "none.mov").string().c_str()), 0);
  EXPECT_TRUE(queue.isEmpty());
  EXPECT_EQ(player->openFile((dir / "clip.mov").string().c_str()), 1);
  player->prepareInOffscreen(1, 2, 3, 4, 5);
  player->setPlayRate(1.0f);
  player->startPlaying();
  EXPECT_FALSE(queue.isEmpty());
  // The arguments can be read before the queue has run the operation.
  EXPECT_EQ(player->offscreenArguments()[4], 5);
  EXPECT_TRUE(queue.run());
  EXPECT_FALSE(player->isPlaying());

  EXPECT_EQ(player->getMovieLength(), 1.0f);
  // The end stays at -1 until gotoStart() sets the segment to the whole movie, 0 to 1, discarding
  // the start of 0.25 set in between.
  EXPECT_EQ(player->endSegment(), -1.0f);
  player->setStartSegment(0.25f);
  player->gotoStart();
  EXPECT_EQ(player->startSegment(), 0.0f);
  EXPECT_EQ(player->endSegment(), 1.0f);
  EXPECT_EQ(player->getPosition(), 0.0f);

  // Delete() takes the player off the list immediately but leaves the object alive until the queue
  // runs, so active() may still be called here. After that run the pointer must not be used.
  player->Delete();
  EXPECT_EQ(std::count(gAllStreams.begin(), gAllStreams.end(), player), 0);
  EXPECT_FALSE(player->active());
  // The queued destruction frees it (the leak checker would tell otherwise).
  EXPECT_TRUE(queue.run());
  EXPECT_TRUE(queue.isEmpty());
  std::filesystem::remove_all(dir);
}

}  // namespace
