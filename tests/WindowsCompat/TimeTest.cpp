// Tests of the time functions.
#include <gtest/gtest.h>

#include <chrono>
#include <ctime>

#include "WindowsCompat/Time.h"

using namespace Windows;

TEST(Time, TheCountersAgreeWithinTheCallInterval) {
  LARGE_INTEGER frequency{}, count{};
  EXPECT_EQ(QueryPerformanceFrequency(&frequency), 1);
  EXPECT_EQ(frequency.QuadPart, 1000000);
  EXPECT_EQ(frequency.HighPart, 0);
  const DWORD before = GetTickCount();
  EXPECT_EQ(QueryPerformanceCounter(&count), 1);
  const DWORD after = timeGetTime();
  EXPECT_LE(before, count.QuadPart / 1000);
  EXPECT_GE(after, count.QuadPart / 1000);
  EXPECT_GE(currentTime() * 1000.0f, static_cast<float>(before) - 1.0f);
}

TEST(Time, RestartingTheCounterMeasuresFromTheNewInstant) {
  // The old instant lies at least 5 ms back; after the restart the counters can show no more
  // than the time measured around the restart and the readings.
  Kestrel::giveOSTime(5);
  const DWORD old = GetTickCount();
  const auto before = std::chrono::steady_clock::now();
  initPerformanceCounter();
  LARGE_INTEGER count{};
  EXPECT_EQ(QueryPerformanceCounter(&count), 1);
  const DWORD ticks = GetTickCount();
  const auto elapsed = std::chrono::duration_cast<std::chrono::microseconds>(
                           std::chrono::steady_clock::now() - before)
                           .count();
  EXPECT_LE(ticks, old);
  EXPECT_GE(count.QuadPart, 0);
  EXPECT_LE(count.QuadPart, elapsed + 1);
  EXPECT_LE(static_cast<long long>(ticks), elapsed / 1000 + 1);
}

TEST(Time, SystemTimeIsTheLocalCalendarDate) {
  // The same clock as the call: time() reads a coarser clock that may still show the last
  // second.
  const auto wallSeconds = [] {
    return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now());
  };
  // Read again when the second turned over between the readings.
  std::time_t before = 0, after = 1;
  SYSTEMTIME now{};
  for (int attempt = 0; attempt < 10 && before != after; ++attempt) {
    before = wallSeconds();
    GetSystemTime(&now);
    after = wallSeconds();
  }
  ASSERT_EQ(before, after);
  std::tm local{};
  localtime_r(&before, &local);
  EXPECT_EQ(now.wYear, local.tm_year + 1900);
  EXPECT_EQ(now.wMonth, local.tm_mon + 1);
  EXPECT_EQ(now.wDay, local.tm_mday);
  EXPECT_EQ(now.wDayOfWeek, local.tm_wday);
  EXPECT_EQ(now.wHour, local.tm_hour);
  EXPECT_EQ(now.wMinute, local.tm_min);
  EXPECT_EQ(now.wSecond, local.tm_sec);
  EXPECT_LT(now.wMilliseconds, 1000);
}
