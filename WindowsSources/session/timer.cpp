// The game clock.
#include "session/timer.h"

#include <cstdint>
#include <cstdlib>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/LoopTimer.h"
#include "WindowsCompat/Time.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

const int32_t GameSpeed[8] = {500, 250, 100, 50, 25, 10, 5, 2};

CVXTimer* gpTimer = nullptr;

namespace {

// The calendar the clock keeps to: it never passes the first hour of 1949.
constexpr CDate kFirstDate{0, 0, 0, 1935};
constexpr CDate kLastDate{0, 0, 0, 1949};

// Allowed to pass in one callback, however late it comes.
constexpr uint32_t kMaxElapsedMs = 200;

uint32_t DefaultMilliseconds() { return Windows::GetTickCount(); }

MillisecondSource sMilliseconds = &DefaultMilliseconds;
uint32_t sPreviousCall = 0;  // the millisecond count at the callback's previous call
uint32_t sLeftOver = 0;      // milliseconds short of a whole period at the previous call

CDate& StartDate() { return gGlobal.m_StartDate; }
int TicksPerHour() { return gpTimer ? gpTimer->GetTicksPerHour() : GameSpeed[0]; }

void RaiseDateEvent(unsigned type, const CDate& date) {
  CVXTimerEvent* event = new CVXTimerEvent(type, ALLID);
  PutDate(event->GetBlock()->date, date);
  ProcessLocalEvent(event);
}

}  // namespace

void SetTimerMillisecondSource(MillisecondSource source) {
  sMilliseconds = source ? source : &DefaultMilliseconds;
}

void ResetTimerAction() {
  sPreviousCall = 0;
  sLeftOver = 0;
}

CVXTimer::CVXTimer(int periodMs) : _PeriodMs(periodMs) {}

namespace {

// The shell loop's timer calls the clock's callback with the clock's own timer record.
void FireLoopTimer(Kestrel::LoopTimer*, void* data) {
  CLoopTimer* timer = static_cast<CLoopTimer*>(data);
  timer->callback(timer, timer->data);
}

void DeleteLoopTimer(CLoopTimer* timer) {
  if (timer == nullptr) return;
  Kestrel::removeLoopTimer(timer->installed);
  delete timer;
}

}  // namespace

CVXTimer::~CVXTimer() { DeleteLoopTimer(_pLoopTimer); }

bool InitTimer(int periodMs) {
  gpTimer = new CVXTimer(periodMs);
  CDate::SetTickSource(&StartDate, &TicksPerHour);
  gpTimer->StartTimer();
  return true;
}

void KillTimer() {
  if (gpTimer == nullptr) return;
  const bool installed = gpTimer->IsInstalled();
  delete gpTimer;
  gpTimer = nullptr;
  if (!installed) _AssertRelease("Timer didn't shut down properly\r\n");
}

int CVXTimer::StartTimer() {
  DeleteLoopTimer(_pLoopTimer);
  _pLoopTimer = new CLoopTimer{
      &TimerAction, reinterpret_cast<void*>(static_cast<intptr_t>(_PeriodMs)), _PeriodMs, 0.001};
  _pLoopTimer->installed = Kestrel::installLoopTimer(
      _pLoopTimer->firstFireSeconds, _PeriodMs / 1000.0, &FireLoopTimer, _pLoopTimer);
  // Without a platform timer the clock goes on, but no tick will ever count.
  if (_pLoopTimer->installed == nullptr) KW_assert_failed("timerID != nil", __FILE__, __LINE__);
  _GameTicks = 1;
  _AnimTicks = 1;
  _LastAnimTicks = 1;
  return 1;
}

void TimerAction(CLoopTimer* timer, void* data) {
  CVXTimer* clock = gpTimer;
  if (clock == nullptr || timer == nullptr || timer != clock->_pLoopTimer) return;
  const bool gameTicks = clock->_Running && gWorldLinks.PlayerForcedPause != nullptr &&
                         !gWorldLinks.PlayerForcedPause();
  const uint32_t now = sMilliseconds();
  uint32_t elapsed = now - sPreviousCall;
  if (elapsed > kMaxElapsedMs) elapsed = kMaxElapsedMs;
  sPreviousCall = now;
  uint32_t budget = elapsed + sLeftOver;
  const intptr_t period = reinterpret_cast<intptr_t>(data);
  if (period > 0) {
    while (static_cast<uint32_t>(period) <= budget) {
      budget -= static_cast<uint32_t>(period);
      ++clock->_AnimTicks;
      if (gameTicks) ++clock->_GameTicks;
    }
  }
  sLeftOver = budget;
  if (gWorldLinks.UpdateSoundPatterns) gWorldLinks.UpdateSoundPatterns();
}

int CVXTimer::Poll() {
  int speed = gpSettings ? gpSettings->Record().gameSpeed : 2;
  // A stored speed outside the table is taken as the nearest end of it.
  if (speed < 0) speed = 0;
  if (speed > 7) speed = 7;
  _TicksPerHour = GameSpeed[speed];

  const int32_t ticks = _AnimTicks - _LastAnimTicks;
  _LastAnimTicks = _AnimTicks;
  if (ticks < 1) return 0;
  ProcessLocalEvent(new CVXAnimTickEvent(ticks));

  if (!CEventNetwork::IsHost()) return 0;
  // Game time waits while a dated event is due and not yet processed.
  CVXEvent* due = gEventScheduler.PeekHeap();
  if (due == nullptr || due->GetDate() > _Date)
    _Hours += static_cast<float>(_GameTicks - _LastHourTicks) / static_cast<float>(_TicksPerHour);
  _LastHourTicks = _GameTicks;
  const int hours = static_cast<int>(_Hours);
  if (hours < 1) return 0;
  _Hours -= static_cast<float>(hours);

  // One hour per event, whatever was earned: a jump of the tick count is absorbed here.
  CVXTimeEvent* event = new CVXTimeEvent(_CVXEVT_TIMER_DATE_, BASIC_CLIENT);
  event->GetBlock()->hours = 1;
  event->GetBlock()->seed = vxrand();
  PostGlobalEvent(event);
  return 0;
}

void CVXTimer::HandleAddHours(int hours) {
  const CDate before = _Date;
  _Date.AddHours(hours);
  if (_Date > kLastDate) {
    _Date = kLastDate;
    return;
  }
  if (kFirstDate > _Date) _Date = kFirstDate;
  if (_Date.day != before.day) RaiseDateEvent(_CVXEVT_TIMER_DAY_, _Date);
  if (_Date.month != before.month) RaiseDateEvent(_CVXEVT_TIMER_MONTH_, _Date);
  if (_Date.year != before.year) {
    RaiseDateEvent(_CVXEVT_TIMER_YEAR_, _Date);
    ProcessLocalEvent(new CVXGenericEvent(_CVXEVT_EYR_ADD_ANOTHER_YEAR_, ALLID));
  }
}

void CVXTimer::SetDate(const CDate& date) {
  _Date = date;
  _GameTicks = date.ConvertToTicks(gGlobal.m_StartDate, _TicksPerHour);
  // Set back (a new game, an earlier saved game): the next poll counts from here. Counted from
  // the old mark, the jump would come out as negative hours and hold the clock still as long.
  if (_GameTicks < _LastHourTicks) _LastHourTicks = _GameTicks;
}

void CVXTimer::RestartTimer() {
  const CWorldLinks& hooks = gWorldLinks;
  if (!CVXGame::IsLoaded()) return;
  if (CVXGame::IsWaitingToStart()) return;
  if (hooks.PauseHandlerPaused && hooks.PauseHandlerPaused()) return;
  _Running = 1;
}
