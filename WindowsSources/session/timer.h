#pragma once
// The game clock. A 15 ms timer on the main thread counts animation ticks, and game ticks while
// a game runs unpaused; each frame's poll hands the animation ticks to the draw list and, on the
// host, turns game ticks into game hours at the chosen speed, one hourly clock event at a time.
// The clock's date is the machine's current game date.
#include <cstdint>

#include "core/Date.h"

class CVXEvent;
namespace Kestrel {
struct LoopTimer;
}
class CVXTimer;

// Ticks per game hour by the options record's game speed 0 to 7.
extern const int32_t GameSpeed[8];

// The repeating main-thread timer the clock installs. The shell's loop polls a monotonic clock
// and calls the callback with the timer and its data once per period.
struct CLoopTimer {
  void (*callback)(CLoopTimer* timer, void* data);
  void* data;
  int periodMs;
  double firstFireSeconds;
  Kestrel::LoopTimer* installed = nullptr;  // the shell loop's timer that calls back
};

class CVXTimer {
 public:
  explicit CVXTimer(int periodMs);
  virtual ~CVXTimer();
  CVXTimer(const CVXTimer&) = delete;
  CVXTimer& operator=(const CVXTimer&) = delete;

  // Broadcast events are offered to the clock; it takes none.
  virtual int Update(CVXEvent*) { return 0; }

  // Installs the main-thread timer and starts the counters at 1; 1.
  int StartTimer();
  // Once per frame, before events are processed; 0.
  int Poll();
  // Advances the date by the hours and raises the day, month, year and end-of-year events.
  void HandleAddHours(int hours);
  void SetDate(const CDate& date);
  // Lets game ticks count again when a game runs, has started and nobody has paused it.
  void RestartTimer();

  const CDate& GetDate() const { return _Date; }
  bool IsRunning() const { return _Running != 0; }
  void SetRunning(bool running) { _Running = running ? 1 : 0; }
  int GetTicksPerHour() const { return _TicksPerHour; }
  int32_t GetAnimTicks() const { return _AnimTicks; }
  // The animation ticks at the last poll.
  int32_t GetLastAnimTicks() const { return _LastAnimTicks; }
  int32_t GetGameTicks() const { return _GameTicks; }
  float GetHourAccumulator() const { return _Hours; }
  CLoopTimer* GetLoopTimer() const { return _pLoopTimer; }
  // The platform took the clock's timer: it fires and can be removed.
  bool IsInstalled() const { return _pLoopTimer != nullptr && _pLoopTimer->installed != nullptr; }

 private:
  friend void TimerAction(CLoopTimer*, void*);
  friend void KillTimer();

  int32_t _TicksPerHour = 66;
  int32_t _GameTicks = 0;
  int32_t _LastHourTicks = 0;  // game ticks at the previous hour computation
  float _Hours = 0.0f;         // game hours earned and not yet issued
  CDate _Date{};
  uint8_t _Running = 0;
  int32_t _AnimTicks = 0;
  int32_t _LastAnimTicks = 0;  // animation ticks at the previous poll
  int32_t _PeriodMs;
  CLoopTimer* _pLoopTimer = nullptr;
};

extern CVXTimer* gpTimer;

// Makes the clock with the period, stores it in gpTimer and starts it; true.
bool InitTimer(int periodMs);
// Removes the clock's timer and deletes the clock; gpTimer becomes null.
void KillTimer();
// The timer callback; its data is the period.
void TimerAction(CLoopTimer* timer, void* data);

// The millisecond counter the callback reads (a 32-bit count that wraps). The platform layer may
// install its own; the default reads a monotonic clock.
using MillisecondSource = uint32_t (*)();
void SetTimerMillisecondSource(MillisecondSource source);
// Forgets the callback's previous call and left-over milliseconds, as at program start.
void ResetTimerAction();
