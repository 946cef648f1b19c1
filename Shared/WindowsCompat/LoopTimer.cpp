// Repeating timers run by the main thread's loop.
#include "WindowsCompat/LoopTimer.h"

#include <algorithm>
#include <chrono>
#include <limits>
#include <memory>
#include <vector>

namespace Kestrel {

// Keeps timers in one list and fires those whose absolute due time has come. Each timer has its
// own allocation, so the pointer handed out at installation stays valid while the list grows,
// until removal frees it.
struct LoopTimer {
  double period;
  double nextFire;
  LoopTimerProc proc;
  void* data;
};

namespace {

// Main thread only, like the loop that fires them.
std::vector<std::unique_ptr<LoopTimer>>& timers() {
  static std::vector<std::unique_ptr<LoopTimer>> all;
  return all;
}

// Due times already stored are not converted when this changes.
double (*gClock)() = nullptr;

}  // namespace

double loopTimerNow() {
  if (gClock != nullptr) return gClock();
  using namespace std::chrono;
  return duration<double>(steady_clock::now().time_since_epoch()).count();
}

void setLoopTimerClock(double (*clock)()) { gClock = clock; }

LoopTimer* installLoopTimer(double firstFireSeconds, double periodSeconds, LoopTimerProc proc,
                            void* data) {
  timers().push_back(std::make_unique<LoopTimer>(
      LoopTimer{periodSeconds, loopTimerNow() + firstFireSeconds, proc, data}));
  return timers().back().get();
}

void removeLoopTimer(LoopTimer* timer) {
  auto& all = timers();
  auto found =
      std::find_if(all.begin(), all.end(), [timer](auto const& t) { return t.get() == timer; });
  if (found != all.end()) all.erase(found);
}

int fireDueLoopTimersAt(double now) {
  // A callback may install or remove timers: walk a snapshot and check each is still there.
  std::vector<LoopTimer*> due;
  for (auto const& t : timers())
    if (t->nextFire <= now) due.push_back(t.get());
  int fired = 0;
  for (LoopTimer* timer : due) {
    auto& all = timers();
    // Compares addresses only: a timer removed by an earlier callback is already freed.
    if (std::none_of(all.begin(), all.end(), [timer](auto const& t) { return t.get() == timer; }))
      continue;
    timer->nextFire += timer->period;
    // With period 1 and due time 10, a pass at 10.3 leaves 11; one at 12.5 finds 11 past and sets
    // 13.5.
    if (timer->nextFire <= now) timer->nextFire = now + timer->period;
    // Comes after the rescheduling because the callback may remove, and so free, its own timer.
    timer->proc(timer, timer->data);
    ++fired;
  }
  return fired;
}

int fireDueLoopTimers() { return fireDueLoopTimersAt(loopTimerNow()); }

double nextLoopTimerDue() {
  double next = std::numeric_limits<double>::infinity();
  // An overdue timer yields a time already past.
  for (auto const& t : timers()) next = std::min(next, t->nextFire);
  return next;
}

}  // namespace Kestrel
