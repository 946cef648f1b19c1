#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "WindowsCompat/CriticalSection.h"

TEST(CriticalSection, IsRecursiveAndExcludesOtherThreads) {
  Windows::CRITICAL_SECTION section{};
  Windows::InitializeCriticalSection(&section);
  Windows::EnterCriticalSection(&section);
  Windows::EnterCriticalSection(&section);  // the owner may enter again
  long counter = 0;
  std::thread other([&] {
    Windows::EnterCriticalSection(&section);
    counter += 1000;
    Windows::LeaveCriticalSection(&section);
  });
  for (int i = 0; i < 100; ++i) ++counter;  // the other thread waits until both leaves
  EXPECT_EQ(counter, 100);
  Windows::LeaveCriticalSection(&section);
  Windows::LeaveCriticalSection(&section);
  other.join();
  EXPECT_EQ(counter, 1100);
  Windows::DeleteCriticalSection(&section);
  EXPECT_EQ(section.LockSemaphore, nullptr);
}

TEST(CriticalSection, ManyThreadsCountWithoutLosingUpdates) {
  Windows::CRITICAL_SECTION section{};
  Windows::InitializeCriticalSection(&section);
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
