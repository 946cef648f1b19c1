// Tests of the tick counter and the thread-safe lock.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "core/CycleCounter.h"
#include "core/WindowsThreadSafeObject.h"

TEST(CycleCounter, StopGivesTheTicksSinceStart) {
  CCycleCounter counter;
  const uint32_t start = counter.Start();
  EXPECT_EQ(counter.Report(), start);
  std::this_thread::sleep_for(std::chrono::milliseconds(120));
  const uint32_t elapsed = counter.Stop();
  EXPECT_EQ(counter.Report(), elapsed);
  EXPECT_GE(elapsed, 7u) << "120 ms are at least 7 ticks of 1/60 s";
  EXPECT_LE(start + elapsed, CCycleCounter::TickCount());
}

TEST(WindowsThreadSafeObject, GuardsSharedStateAcrossThreads) {
  struct SharedList : CWindowsThreadSafeObject {
    std::vector<int> items;
  } list;
  std::vector<std::thread> threads;
  for (int t = 0; t < 4; ++t)
    threads.emplace_back([&list, t] {
      for (int i = 0; i < 2000; ++i) {
        list.Lock();
        list.Lock();  // the holder may lock again
        list.items.push_back(t);
        list.Unlock();
        list.Unlock();
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(list.items.size(), 8000u);
}

// While one thread holds the lock, however often it entered, another waits; it gets in only
// after the holder's last Unlock.
TEST(WindowsThreadSafeObject, AnotherThreadWaitsUntilTheHoldersLastUnlock) {
  CWindowsThreadSafeObject object;
  std::atomic<bool> entered{false};
  object.Lock();
  object.Lock();
  std::thread other([&] {
    object.Lock();
    entered = true;
    object.Unlock();
  });
  object.Unlock();
  // Ample time for the other thread to get in, were the lock not held.
  std::this_thread::sleep_for(std::chrono::milliseconds(100));
  EXPECT_FALSE(entered) << "still held once";
  object.Unlock();
  other.join();
  EXPECT_TRUE(entered);
}
