// Tests of the paging watcher.
#include <gtest/gtest.h>

#include <vector>

#include "GameWrapper/memHashingWatcher.h"

namespace {

std::vector<uint64_t> gCounts;
size_t gNext = 0;
std::vector<unsigned> gPauses;

// Hands out the counts in order, then repeats the last one. The list must not be empty by then, so
// each test fills it before the first look.
uint64_t fakeCount() { return gNext < gCounts.size() ? gCounts[gNext++] : gCounts.back(); }
void fakePause(unsigned ms) { gPauses.push_back(ms); }

class MemHashingWatcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    gCounts.clear();
    gNext = 0;
    gPauses.clear();
  }
  Kestrel::MemHashingWatcher watcher{&fakeCount, &fakePause};
};

// Growth of more than 100 between looks pauses: 1100 - 1000 does not, 1101 - 1000 does. Looking
// repeats until the growth is small or five pauses are spent. A falling count must not pause,
// though unsigned 10 - 1000 would wrap to a huge growth.
TEST_F(MemHashingWatcherTest, PausesWhileThePagingGoesOn) {
  struct Case {
    char const* name;
    std::vector<uint64_t> counts;  // after the first look, which only takes the count
    bool paused;
    size_t pauses;
  } const cases[] = {
      {"quiet", {1000, 1100}, false, 0},
      {"one burst", {1000, 1101, 1150}, true, 1},
      {"paging all along", {0, 200, 400, 600, 800, 1000, 1200}, true, 5},
      {"count went back", {1000, 10}, false, 0},
  };
  for (Case const& c : cases) {
    // The cases share the globals, which the framework itself clears only once per test.
    SetUp();
    Kestrel::MemHashingWatcher fresh(&fakeCount, &fakePause);
    gCounts = c.counts;
    fresh.loadingWatch();  // the first look
    gPauses.clear();
    EXPECT_EQ(fresh.loadingWatch(), c.paused) << c.name;
    EXPECT_EQ(gPauses.size(), c.pauses) << c.name;
    for (unsigned ms : gPauses) EXPECT_EQ(ms, 2000u) << c.name;
  }
}

TEST_F(MemHashingWatcherTest, LoopedCheckRunsWhenFlaggedOrAfterAQuietSpell) {
  // Each check that runs takes two counts: a rise of 500 that pauses, then a repeat that ends it.
  // The unused 1500s would make a check at 13700 return true, so false there shows the flag was
  // spent.
  gCounts = {0, 500, 500, 1000, 1000, 1500, 1500};
  watcher.loadingWatch();
  EXPECT_FALSE(watcher.loopedWatch(10000));  // the first call only notes the time
  EXPECT_FALSE(watcher.loopedWatch(11000));
  EXPECT_TRUE(watcher.loopedWatch(13500));  // more than 2000 ms since the previous call
  watcher.flagNextLoopLikely();
  EXPECT_TRUE(watcher.loopedWatch(13600));
  EXPECT_FALSE(watcher.loopedWatch(13700));
}

}  // namespace
