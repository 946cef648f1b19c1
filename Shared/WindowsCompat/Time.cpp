// Sleeping and the Windows time functions.
#include "WindowsCompat/Time.h"

#include <atomic>
#include <chrono>
#include <ctime>
#include <thread>

namespace Kestrel {

void giveOSTime(unsigned ms) {
  if (ms == 0) return;
  std::this_thread::sleep_for(std::chrono::milliseconds(ms));
}

void giveOSTime() { giveOSTime(10); }

}  // namespace Kestrel

namespace Windows {

namespace {

using Clock = std::chrono::steady_clock;

// Nanoseconds of the steady clock at start-up.
std::atomic<int64_t> gStartup{Clock::now().time_since_epoch().count()};

// gStartup holds raw clock ticks, so it is turned back into a Clock::duration before the
// subtraction. The result can be slightly negative when another thread moves the start-up instant
// while this one is reading.
std::chrono::nanoseconds SinceStartup() {
  return Clock::now().time_since_epoch() - Clock::duration(gStartup.load());
}

}  // namespace

// Moves the zero point of every elapsed time below. Values read before the call cannot be compared
// with values read after it.
void initPerformanceCounter() { gStartup = Clock::now().time_since_epoch().count(); }

void donePerformanceCounter() {}

float currentTime() { return std::chrono::duration<float>(SinceStartup()).count(); }

BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency) {
  // Must match the unit QueryPerformanceCounter counts in: a difference of 2500 counts divided by
  // 1000000 is 2.5 ms.
  if (frequency) frequency->QuadPart = 1000000;
  return TRUE;
}

BOOL QueryPerformanceCounter(LARGE_INTEGER* count) {
  if (count)
    count->QuadPart = std::chrono::duration_cast<std::chrono::microseconds>(SinceStartup()).count();
  return TRUE;
}

DWORD GetTickCount() {
  const int64_t ms = std::chrono::duration_cast<std::chrono::milliseconds>(SinceStartup()).count();
  // The count is held at the ends of the DWORD range instead of wrapping. After about 49.7 days it
  // stays at 0xFFFFFFFF.
  if (ms < 0) return 0;
  if (ms > 0xFFFFFFFFll) return 0xFFFFFFFFu;
  return static_cast<DWORD>(ms);
}

DWORD timeGetTime() { return GetTickCount(); }

void GetSystemTime(SYSTEMTIME* time) {
  if (!time) return;
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&seconds, &local);
  // The fraction comes from the same instant as the calendar fields: at 12.345678 s it is 345678,
  // stored below as 345 ms.
  const auto micros =
      std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() %
      1000000;
  // tm counts years from 1900 and months from 0, so 124 becomes 2024 and January becomes 1.
  time->wYear = static_cast<WORD>(local.tm_year + 1900);
  time->wMonth = static_cast<WORD>(local.tm_mon + 1);
  time->wDayOfWeek = static_cast<WORD>(local.tm_wday);
  time->wDay = static_cast<WORD>(local.tm_mday);
  time->wHour = static_cast<WORD>(local.tm_hour);
  time->wMinute = static_cast<WORD>(local.tm_min);
  time->wSecond = static_cast<WORD>(local.tm_sec);
  time->wMilliseconds = static_cast<WORD>(micros / 1000);
}

}  // namespace Windows
