#pragma once
// Repeating timers of the main thread's loop. The shell's loop calls fireDueLoopTimers on every
// pass; a due timer's callback then runs on the main thread, as the game's clock expects.
namespace Kestrel {

struct LoopTimer;
using LoopTimerProc = void (*)(LoopTimer* timer, void* data);

// Installs a timer that first fires firstFireSeconds from now, then every periodSeconds.
LoopTimer* installLoopTimer(double firstFireSeconds, double periodSeconds, LoopTimerProc proc,
                            void* data);
// Removes the timer; a null or already removed timer is ignored. Safe inside a callback.
void removeLoopTimer(LoopTimer* timer);
// Fires every timer that is due, each at most once, and schedules its next firing one period
// after the one that was due, or one period from now when the loop was late (late passes do not
// pile up calls). Returns how many fired.
int fireDueLoopTimers();
// Fires with the given time in seconds of the monotonic clock; for tests.
int fireDueLoopTimersAt(double nowSeconds);
// Seconds of the clock the timers run on: the monotonic clock, or the one set below.
double loopTimerNow();
// Runs the timers on another clock (seconds), so that a driver with a simulated clock installs
// them in its own time; null goes back to the monotonic clock.
void setLoopTimerClock(double (*clock)());
// When the next timer is due, on the clock of loopTimerNow; infinity when none is installed.
double nextLoopTimerDue();

}  // namespace Kestrel
