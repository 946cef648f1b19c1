// Tests of the loop timers.
#include <gtest/gtest.h>

#include <limits>
#include <vector>

#include "WindowsCompat/LoopTimer.h"

using namespace Kestrel;

namespace {

struct Record {
  std::vector<int> calls;
  LoopTimer* removeOnFire = nullptr;
};

void Note(LoopTimer* timer, void* data) {
  auto* record = static_cast<Record*>(data);
  record->calls.push_back(static_cast<int>(record->calls.size()));
  if (record->removeOnFire) removeLoopTimer(record->removeOnFire);
  (void)timer;
}

}  // namespace

TEST(LoopTimer, FiresOncePerDuePassAndNotBefore) {
  Record record;
  const double start = loopTimerNow();
  LoopTimer* timer = installLoopTimer(0.5, 0.015, &Note, &record);
  EXPECT_EQ(fireDueLoopTimersAt(start + 0.1), 0);  // not yet due
  EXPECT_EQ(fireDueLoopTimersAt(start + 1.0), 1);
  // Late by many periods: still one call, and the next is a period after that pass.
  EXPECT_EQ(fireDueLoopTimersAt(start + 1.0), 0);
  EXPECT_EQ(fireDueLoopTimersAt(start + 1.016), 1);
  EXPECT_EQ(record.calls.size(), 2u);
  removeLoopTimer(timer);
  EXPECT_EQ(fireDueLoopTimersAt(start + 10.0), 0);
}

TEST(LoopTimer, ACallbackMayRemoveATimerStillWaitingInThePass) {
  Record first, second;
  const double start = loopTimerNow();
  LoopTimer* a = installLoopTimer(0, 1, &Note, &first);
  LoopTimer* b = installLoopTimer(0, 1, &Note, &second);
  first.removeOnFire = b;
  EXPECT_EQ(fireDueLoopTimersAt(start + 0.5), 1);
  EXPECT_EQ(first.calls.size(), 1u);
  EXPECT_TRUE(second.calls.empty());
  // The removed timer stays gone in later passes; the other one goes on with its period.
  first.removeOnFire = nullptr;
  EXPECT_EQ(fireDueLoopTimersAt(start + 1.6), 1);
  EXPECT_EQ(first.calls.size(), 2u);
  EXPECT_TRUE(second.calls.empty());
  removeLoopTimer(a);
  removeLoopTimer(a);  // twice is harmless
  EXPECT_EQ(fireDueLoopTimersAt(start + 10.0), 0);
  EXPECT_EQ(first.calls.size(), 2u);
}

// The main loop sleeps until the earliest timer is due, and for ever when none is installed.
TEST(LoopTimer, TheNextDueTimeIsTheEarliestTimers) {
  EXPECT_EQ(nextLoopTimerDue(), std::numeric_limits<double>::infinity());
  Record record;
  const double start = loopTimerNow();
  LoopTimer* late = installLoopTimer(2.0, 1.0, &Note, &record);
  LoopTimer* early = installLoopTimer(0.5, 1.0, &Note, &record);
  EXPECT_GE(nextLoopTimerDue(), start + 0.5);
  EXPECT_LT(nextLoopTimerDue(), start + 2.0);
  removeLoopTimer(early);
  EXPECT_GE(nextLoopTimerDue(), start + 2.0);
  removeLoopTimer(late);
  EXPECT_EQ(nextLoopTimerDue(), std::numeric_limits<double>::infinity());
}

namespace {
double gDriverSeconds = 0;
double DriverClock() { return gDriverSeconds; }
}  // namespace

// A driver with a clock of its own installs and fires the timers in its time alone: the real
// clock may have run on for any while in between.
TEST(LoopTimer, OnADriversClockTimersAreInstalledAndDueInItsTime) {
  gDriverSeconds = 5.0;
  setLoopTimerClock(&DriverClock);
  EXPECT_EQ(loopTimerNow(), 5.0);
  Record record;
  LoopTimer* timer = installLoopTimer(0.5, 0.015, &Note, &record);
  EXPECT_EQ(nextLoopTimerDue(), 5.5);
  EXPECT_EQ(fireDueLoopTimersAt(5.4), 0);
  EXPECT_EQ(fireDueLoopTimersAt(5.5), 1);
  gDriverSeconds = 5.53;
  EXPECT_EQ(fireDueLoopTimers(), 1);  // the pass reads the driver's clock
  EXPECT_EQ(record.calls.size(), 2u);
  removeLoopTimer(timer);
  setLoopTimerClock(nullptr);
  // Back on the monotonic clock: the driver's is no longer read.
  gDriverSeconds = -1.0;
  EXPECT_GE(loopTimerNow(), 0.0);
}
