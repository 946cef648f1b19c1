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
  Kestrel::giveOSTime(5);
  const DWORD old = GetTickCount();
  initPerformanceCounter();
  EXPECT_LE(GetTickCount(), old);
  LARGE_INTEGER count{};
  QueryPerformanceCounter(&count);
  EXPECT_GE(count.QuadPart, 0);
}

TEST(Time, SystemTimeIsTheLocalCalendarDate) {
  // The same clock as the call: time() reads a coarser clock that may still show the last
  // second.
  const auto wallSeconds = [] { return std::chrono::system_clock::to_time_t(std::chrono::system_clock::now()); };
  const std::time_t before = wallSeconds();
  SYSTEMTIME now{};
  GetSystemTime(&now);
  const std::time_t after = wallSeconds();
  std::tm local{};
  localtime_r(&before, &local);
  if (before != after) return;  // the second turned over between the readings
  EXPECT_EQ(now.wYear, local.tm_year + 1900);
  EXPECT_EQ(now.wMonth, local.tm_mon + 1);
  EXPECT_EQ(now.wDay, local.tm_mday);
  EXPECT_EQ(now.wDayOfWeek, local.tm_wday);
  EXPECT_EQ(now.wHour, local.tm_hour);
  EXPECT_EQ(now.wMinute, local.tm_min);
  EXPECT_EQ(now.wSecond, local.tm_sec);
  EXPECT_LT(now.wMilliseconds, 1000);
}
