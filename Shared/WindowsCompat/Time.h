#pragma once
// Sleeping and the Windows time functions. Elapsed times count from the start-up instant.
#include "WindowsCompat/WindowsTypes.h"

namespace Kestrel {
// Sleeps the calling thread for ms milliseconds; 0 returns at once. Every wait of the platform
// layer sleeps through here.
void giveOSTime(unsigned ms);
void giveOSTime();  // 10 ms
}  // namespace Kestrel

namespace Windows {

// Records the start-up instant (the shell does so at launch; program start counts until then).
void initPerformanceCounter();
void donePerformanceCounter();

float currentTime();                                       // seconds since start-up
BOOL QueryPerformanceFrequency(LARGE_INTEGER* frequency);  // 1,000,000 per second
BOOL QueryPerformanceCounter(LARGE_INTEGER* count);        // microseconds since start-up
DWORD GetTickCount();                                      // milliseconds since start-up
DWORD timeGetTime();
void GetSystemTime(SYSTEMTIME* time);  // the calendar date and time in the local time zone

}  // namespace Windows
