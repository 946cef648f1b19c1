// Tests of critical sections.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>
#include <vector>

#include "WindowsCompat/CriticalSection.h"

// Pins down two properties of a critical section: its owner may enter again but must leave as many
// times as it entered, and other threads stay out until then. The first test holds the section
// twice and watches a waiting thread through a counter, and the second lets eight threads compete
// for it.
TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  Windows::CRITICAL_SECTION section{};
  Windows::InitializeCriticalSection(&section);
  Windows::EnterCriticalSection(&section);
  Windows::EnterCriticalSection(&section);  // the owner may enter again
  // Atomic because the test reads it while the other thread is running.
  std::atomic<long> counter = 0;
  std::atomic<bool> started = false;
  std::thread other([&] {
    started = true;
    Windows::EnterCriticalSection(&section);
    counter += 1000;
    Windows::LeaveCriticalSection(&section);
  });
  // Give the other thread every chance to get in: it must wait until both leaves.
  while (!started) std::this_thread::yield();
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  for (int i = 0; i < 100; ++i) ++counter;
  EXPECT_EQ(counter, 100);
  Windows::LeaveCriticalSection(&section);
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  EXPECT_EQ(counter, 100) << "one leave of two must not let the other thread in";
  Windows::LeaveCriticalSection(&section);
  other.join();
  EXPECT_EQ(counter, 1100);
  Windows::DeleteCriticalSection(&section);
  EXPECT_EQ(section.LockSemaphore, nullptr);
}

TEST(CriticalSection, ManyThreadsCountWithoutLosingUpdates) {
  Windows::CRITICAL_SECTION section{};
  Windows::InitializeCriticalSection(&section);
  // Not atomic, so the section alone keeps the increments apart: a lost update would leave the
  // total under 8 * 10000 = 80000.
  long counter = 0;
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t)
    threads.emplace_back([&] {
      for (int i = 0; i < 10000; ++i) {
        Windows::EnterCriticalSection(&section);
        ++counter;
        Windows::LeaveCriticalSection(&section);
      }
    });
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(counter, 80000);
  Windows::DeleteCriticalSection(&section);
}
