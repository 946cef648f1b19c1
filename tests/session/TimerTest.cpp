// The game clock and the client object: ticks from wall time, hours from ticks, dates from hours.
#include <memory>
#include <string>
#include <vector>

#include "EventFixture.h"
#include "WindowsCompat/LoopTimer.h"
#include "core/Debug.h"
#include "session/Global.h"
#include "session/Settings.h"
#include "session/WorldLinks.h"

namespace {

// Drives the game clock by hand, so that ticks, hours and date events come out exactly. A test
// moves sNow and calls TimerAction, which turns the elapsed milliseconds into animation and game
// ticks; Poll turns game ticks into at most one hour event, and the scheduler delivers it. The
// InterfaceUpdate hook sits at the end of that path and records dates and seeds for comparison.
// Clock, settings, client and links are globals, so SetUp puts them in place before the clock is
// made. Later tests cover hosts and clients, the ends of the calendar, victory events and the
// clock's own start and end.
uint32_t sNow = 0;
uint32_t Now() { return sNow; }
// These stand outside the fixture because the links are plain function pointers: a lambda that
// captures nothing can reach only static data.
bool sForcedPause = false;
std::vector<std::string> sDates;  // date events as the world state sees them
std::vector<int> sSeeds;

class TimerTest : public EventTest {
 protected:
  void SetUp() override {
    EventTest::SetUp();
    sNow = 0;
    sForcedPause = false;
    sDates.clear();
    sSeeds.clear();
    // Comes before MakeClock, so that the clock measures from sNow = 0 and not from real time.
    SetTimerMillisecondSource(&Now);
    gpSettings = new CSettings;
    // The slowest speed, 500 ticks an hour: a test that wants hours from a few ticks must raise
    // it.
    gpSettings->Record().gameSpeed = 0;
    gWorldLinks.PlayerForcedPause = [] { return sForcedPause; };
    game_ = std::make_unique<StandingGame>();
    // The interface follows the world state in the chain: it sees the clock's events too.
    gWorldLinks.InterfaceUpdate = [](CVXEvent* e) {
      const unsigned type = e->GetType();
      // The hour event's block is read for its seed only; its date is taken from the clock, while
      // day, month and year events carry their own.
      if (type == _CVXEVT_TIMER_HOUR_)
        sSeeds.push_back(static_cast<CVXTimeEvent*>(e)->GetBlock()->seed);
      // Relies on the hour, day, month and year types having consecutive numbers in that order.
      if (type >= _CVXEVT_TIMER_HOUR_ && type <= _CVXEVT_TIMER_YEAR_) {
        const CDate d = type == _CVXEVT_TIMER_HOUR_
                            ? gpTimer->GetDate()
                            : static_cast<CVXTimerEvent*>(e)->GetBlock()->date;
        sDates.push_back(std::string(CVXEvent::GetName(type)) + " " + std::to_string(d.year) + "-" +
                         std::to_string(d.month) + "-" + std::to_string(d.day) + " " +
                         std::to_string(d.hour));
      } else if (type == _CVXEVT_EYR_ADD_ANOTHER_YEAR_) {
        sDates.push_back(CVXEvent::GetName(type));
      }
      return 0;
    };
    gGlobal.m_StartDate = kStart;
    gpClient = new CVXClient;
    MakeClock(kStart);
    // A new clock stands still; without this no game ticks would be counted.
    gpTimer->SetRunning(true);
  }
  void TearDown() override {
    gGlobal.m_StartDate = CDate{};
    // The winner test sets this global, and it must not reach the next test.
    gGlobal.m_WinnerID = NOID;
    game_.reset();
    delete gpSettings;
    gpSettings = nullptr;
    EventTest::TearDown();
  }

  std::unique_ptr<StandingGame> game_;

  // One timer callback the given milliseconds after the previous one.
  static void Tick(uint32_t ms = 15) {
    sNow += ms;
    // Passes the clock's own timer, since the callback ignores any other.
    TimerAction(gpTimer->GetLoopTimer(), gpTimer->GetLoopTimer()->data);
  }
  // A frame: poll, then process what is due.
  static void Frame() {
    // The order matters: Poll queues the hour, ProcessAll carries it out, so the date has moved by
    // the time Frame returns.
    gpTimer->Poll();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
  }
  // Compares total hours, so it holds across days, months and years.
  static int HoursSinceStart() { return gpTimer->GetDate().GetHours() - kStart.GetHours(); }

  // The order is hour, day, month, year. Days and months count from 0 and a month has 30 days, so
  // this is midnight on the first day of 1936.
  static constexpr CDate kStart{0, 0, 0, 1936};
};

}  // namespace

// A tick is 15 ms, and the part below one tick is kept for the next callback. The limit of 200
// applies to the new milliseconds before the kept part is added: 200 + 14 = 214 gives 14 ticks,
// where limiting the sum would give only 13.
TEST_F(TimerTest, CallbackFollowsWallTimeWithinTwoHundredMilliseconds) {
  const int32_t anim = gpTimer->GetAnimTicks();
  Tick(0);
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim);
  Tick(500);  // late: 200 ms count, 13 ticks, 5 ms kept
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 13);
  EXPECT_EQ(gpTimer->GetGameTicks(), 13);
  Tick(10);  // 15 ms with the 5 kept
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 14);
  Tick(14);
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 14);
  Tick(201);  // one over: 200 and the 14 kept give 14 ticks, 4 kept
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 28);
  // 4 kept + 10 = 14, one short of a tick. Had all 201 counted, 5 would have been kept and this
  // would make 15.
  Tick(10);
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 28) << "the millisecond over 200 was not kept";
}

TEST_F(TimerTest, GameTicksCountOnlyWhileRunningAndNotForcedToPause) {
  const struct {
    bool running;
    bool player;
    bool forcedPause;
    int gameTicks;
  } cases[] = {{true, true, false, 1},
               {true, true, true, 0},
               {true, false, false, 0},
               {false, true, false, 0}};
  for (const auto& c : cases) {
    gpTimer->SetRunning(c.running);
    sForcedPause = c.forcedPause;
    // The plus turns the lambda into a function pointer, which the conditional needs beside
    // nullptr. An empty link stands for no player, and then game time must not run either.
    gWorldLinks.PlayerForcedPause = c.player ? +[] { return sForcedPause; } : nullptr;
    const int32_t game = gpTimer->GetGameTicks(), anim = gpTimer->GetAnimTicks();
    Tick();
    EXPECT_EQ(gpTimer->GetAnimTicks(), anim + 1);
    EXPECT_EQ(gpTimer->GetGameTicks(), game + c.gameTicks)
        << c.running << c.player << c.forcedPause;
  }
}

TEST_F(TimerTest, OtherTimersAreIgnored) {
  // Has the same callback, data and period as the real timer, so only its identity can tell them
  // apart. The 100 ms would otherwise give 6 ticks.
  CLoopTimer stranger{&TimerAction, reinterpret_cast<void*>(intptr_t{15}), 15, 0.001};
  const int32_t anim = gpTimer->GetAnimTicks();
  sNow += 100;
  TimerAction(&stranger, stranger.data);
  EXPECT_EQ(gpTimer->GetAnimTicks(), anim);
}

TEST_F(TimerTest, EachSpeedTakesItsTicksForOneHour) {
  for (int speed = 0; speed < 8; ++speed) {
    gpSettings->Record().gameSpeed = speed;
    Frame();  // takes up the speed
    const int start = HoursSinceStart();
    // One tick less than the hour needs. At speed 7 that is 1 of 2 ticks, and the tick after the
    // check completes the hour, so the next speed starts with nothing left over.
    for (int i = 0; i < GameSpeed[speed] - 1; ++i) Tick();
    Frame();
    EXPECT_EQ(HoursSinceStart(), start) << "speed " << speed << " one tick short";
    Tick();
    Frame();
    EXPECT_EQ(HoursSinceStart(), start + 1) << "speed " << speed;
  }
  // Pins the table itself, as the loop above only compares the clock with it.
  EXPECT_EQ((std::vector<int>(GameSpeed, GameSpeed + 8)),
            (std::vector<int>{500, 250, 100, 50, 25, 10, 5, 2}));
  // A stored speed outside the table takes the nearest end of it.
  for (const auto& [speed, ticks] :
       {std::pair{-1, 500}, std::pair{-40, 500}, std::pair{8, 2}, std::pair{99, 2}}) {
    gpSettings->Record().gameSpeed = speed;
    Tick();
    Frame();
    EXPECT_EQ(gpTimer->GetTicksPerHour(), ticks) << "speed " << speed;
  }
}

// Four ticks a frame at two ticks an hour are worth two hours, yet five frames move the date by
// five hours and not by ten.
TEST_F(TimerTest, AtMostOneHourPerPoll) {
  gpSettings->Record().gameSpeed = 7;  // two ticks an hour; a 60 ms frame earns two hours
  for (int frame = 1; frame <= 5; ++frame) {
    for (int i = 0; i < 4; ++i) Tick();
    Frame();
    EXPECT_EQ(HoursSinceStart(), frame);
  }
}

// The speed is 500 ticks an hour, but after the jump a single tick already brings an hour. It
// brings just one, not the 2400 jumped over, and the next tick brings none.
TEST_F(TimerTest, AJumpOfTheDateGivesOneHour) {
  CDate later = kStart;
  later.AddDays(100);
  gpTimer->SetDate(later);
  Tick();
  Frame();
  EXPECT_EQ(HoursSinceStart(), 100 * 24 + 1);
  Tick();
  Frame();
  EXPECT_EQ(HoursSinceStart(), 100 * 24 + 1);
}

// If the clock went on measuring from the later date, it would stand still until 100 days had been
// made up. Two ticks at speed 7 must give an hour again at once.
TEST_F(TimerTest, ADateSetBackLetsTheClockRunOn) {
  gpSettings->Record().gameSpeed = 7;
  CDate later = kStart;
  later.AddDays(100);
  gpTimer->SetDate(later);
  Tick();
  Frame();
  // A new game, or an earlier saved game, sets the date back; its first hour comes as usual.
  gpTimer->SetDate(kStart);
  Tick();
  Tick();
  Frame();
  EXPECT_EQ(HoursSinceStart(), 1);
  Tick();
  Tick();
  Frame();
  EXPECT_EQ(HoursSinceStart(), 2);
}

TEST_F(TimerTest, NoGameTimeWhileADueDatedEventWaits) {
  gpSettings->Record().gameSpeed = 7;
  // A dated event that is due but left waiting, as when a frame runs out of time.
  ScheduleLocalEvent(new CVXGenericEvent(_CVXEVT_REFRESHMAP_, BASIC_CLIENT), kStart);
  for (int i = 0; i < 8; ++i) Tick();
  // Polls without processing, so the event stays in the queue. It is dated at the clock's present
  // date and thus already due.
  gpTimer->Poll();
  // Eight ticks would have been worth four hours; while the event waits they count for nothing,
  // and no hour is queued beside it.
  EXPECT_EQ(gpTimer->GetHourAccumulator(), 0.0f);
  EXPECT_EQ(gEventScheduler.GetSize(), 1);
  gEventScheduler.ProcessAll();
  EXPECT_EQ(HoursSinceStart(), 0) << "the ticks waited out are lost";
  Tick();
  gpTimer->Poll();
  // One tick of two. The half is exact in a float, so it can be compared for equality.
  EXPECT_EQ(gpTimer->GetHourAccumulator(), 0.5f);
}

TEST_F(TimerTest, AClientOnlyAnimates) {
  FakeNetwork network;
  network.host = false;
  gpEventNetwork = &network;
  // Static, so the lambda can reach it without capturing; it outlives the test and is therefore
  // cleared first.
  static std::vector<uint32_t> animated;
  animated.clear();
  gWorldLinks.DrawListUpdate = [](CVXEvent* e) {
    animated.push_back(static_cast<CVXAnimTickEvent*>(e)->GetBlock()->ticks);
    return 0;
  };
  gpSettings->Record().gameSpeed = 7;
  // Three ticks at two an hour would give a host its hour. A client must only report them as one
  // animation event of 3, and leave the date to the host.
  for (int i = 0; i < 3; ++i) Tick();
  Frame();
  Frame();  // no new ticks: no animation event
  EXPECT_EQ(animated, (std::vector<uint32_t>{3}));
  EXPECT_EQ(HoursSinceStart(), 0);
  EXPECT_TRUE(network.sent.empty());
}

TEST_F(TimerTest, TheHostSendsEachHourToEveryMachine) {
  FakeNetwork network;
  gpEventNetwork = &network;
  gpSettings->Record().gameSpeed = 7;
  Tick();
  Tick();
  Frame();
  // Stops the test here if nothing was sent, as the lines below read the first message.
  ASSERT_EQ(network.sent.size(), 1u);
  const CVXEventData header = network.SentHeader(0);
  EXPECT_EQ(header.type, _CVXEVT_TIMER_DATE_);
  EXPECT_EQ(header.receiver, BASIC_CLIENT);
  CVXTimeData sentBlock;
  // The time block lies at the front of the sent bytes and is copied out, since a byte buffer need
  // not be aligned for it.
  std::memcpy(&sentBlock, network.sent[0].data(), sizeof(sentBlock));
  EXPECT_EQ(sentBlock.hours, 1);
  ASSERT_EQ(sSeeds.size(), 1u);
  EXPECT_EQ(sSeeds[0], sentBlock.seed) << "the hour event repeats the host's seed";
}

// Hour 23 of day 29 in month 11 is the last hour of a year, so one hour more gives day, month and
// year events, in that order, then the added year. The next two steps cross a day, then a day and
// a month. The last goes from hour 5 to 6 and reports nothing: HandleAddHours sends no hour event
// itself.
TEST_F(TimerTest, DateEventsInOrderAcrossTheYearEnd) {
  gpTimer->SetDate(CDate{23, 29, 11, 1947});
  gpTimer->HandleAddHours(1);
  gpTimer->SetDate(CDate{23, 4, 3, 1948});
  gpTimer->HandleAddHours(1);
  gpTimer->SetDate(CDate{23, 29, 3, 1948});
  gpTimer->HandleAddHours(1);
  gpTimer->SetDate(CDate{5, 4, 3, 1948});
  gpTimer->HandleAddHours(1);
  EXPECT_EQ(sDates, (std::vector<std::string>{
                        "_CVXEVT_TIMER_DAY_ 1948-0-0 0", "_CVXEVT_TIMER_MONTH_ 1948-0-0 0",
                        "_CVXEVT_TIMER_YEAR_ 1948-0-0 0", "_CVXEVT_EYR_ADD_ANOTHER_YEAR_",
                        "_CVXEVT_TIMER_DAY_ 1948-3-5 0", "_CVXEVT_TIMER_DAY_ 1948-4-0 0",
                        "_CVXEVT_TIMER_MONTH_ 1948-4-0 0"}));
}

TEST_F(TimerTest, TheCalendarEndsAtTheFirstHourOf1949) {
  gpTimer->SetDate(CDate{23, 29, 11, 1948});
  // Goes through the whole event, unlike a direct HandleAddHours, so an hour event follows the
  // date events.
  auto hour = [] {
    CVXTimeEvent* event = new CVXTimeEvent(_CVXEVT_TIMER_DATE_, BASIC_CLIENT);
    event->GetBlock()->hours = 1;
    event->GetBlock()->seed = 77;
    ProcessGlobalEvent(event);
  };
  hour();
  EXPECT_EQ(sDates, (std::vector<std::string>{
                        "_CVXEVT_TIMER_DAY_ 1949-0-0 0", "_CVXEVT_TIMER_MONTH_ 1949-0-0 0",
                        "_CVXEVT_TIMER_YEAR_ 1949-0-0 0", "_CVXEVT_EYR_ADD_ANOTHER_YEAR_",
                        "_CVXEVT_TIMER_HOUR_ 1949-0-0 0"}));
  sDates.clear();
  // The date no longer moves and no day, month or year is reported, but the hour events go on,
  // each with its seed.
  hour();
  hour();
  EXPECT_EQ(sDates, (std::vector<std::string>{"_CVXEVT_TIMER_HOUR_ 1949-0-0 0",
                                              "_CVXEVT_TIMER_HOUR_ 1949-0-0 0"}));
  EXPECT_EQ(sSeeds, (std::vector<int>{77, 77, 77}));
}

TEST_F(TimerTest, DatesBefore1935ArePulledForward) {
  gpTimer->SetDate(CDate{3, 4, 5, 1930});
  gpTimer->HandleAddHours(1);
  // The result is exactly the first hour of 1935: the added hour is not put on top.
  EXPECT_EQ(gpTimer->GetDate().GetHours(), (CDate{0, 0, 0, 1935}).GetHours());
}

TEST_F(TimerTest, AnHourCountOfZeroChangesNothing) {
  // A fresh block has zero hours. Processing it must not even produce an hour event.
  CVXTimeEvent* event = new CVXTimeEvent(_CVXEVT_TIMER_DATE_, BASIC_CLIENT);
  ProcessLocalEvent(event);
  EXPECT_EQ(HoursSinceStart(), 0);
  EXPECT_TRUE(sDates.empty());
  // A peer claiming many hours moves the clock by one.
  event = new CVXTimeEvent(_CVXEVT_TIMER_DATE_, BASIC_CLIENT);
  event->GetBlock()->hours = 5000;
  ProcessLocalEvent(event);
  EXPECT_EQ(HoursSinceStart(), 1);
}

// A value of 0 or more, here 40, names the winning country: the clock stops, the kind of victory
// is kept and the end box opens. With -1 the block's object names the winner instead: the clock
// runs on, the winner is stored globally and an event goes out to all.
TEST_F(TimerTest, WinnersEndTheGameOrPassTheNewsOn) {
  static std::vector<std::string> boxes;
  boxes.clear();
  gWorldLinks.PlayerCountry = [] { return 12; };
  gWorldLinks.OpenEndBox = [](int player, int country) {
    boxes.push_back(std::to_string(player) + " vs " + std::to_string(country));
  };
  CVXVictoryEvent* won = new CVXVictoryEvent(_CVXEVT_WE_HAVE_A_WINNER_, BASIC_CLIENT);
  won->GetBlock()->value = 40;
  won->GetBlock()->victory = 2;
  ProcessLocalEvent(won);
  EXPECT_EQ(boxes, (std::vector<std::string>{"12 vs 40"}));
  EXPECT_FALSE(gpTimer->IsRunning());
  EXPECT_EQ(gpClient->GetVictoryKind(), 2);
  EXPECT_EQ(gGlobal.m_WinnerID, NOID);

  // The first victory stopped the clock; it must run again for the check after the second to mean
  // anything.
  gpTimer->SetRunning(true);
  CVXVictoryEvent* removed = new CVXVictoryEvent(_CVXEVT_WE_HAVE_A_WINNER_, BASIC_CLIENT);
  removed->GetBlock()->value = -1;
  removed->GetBlock()->victory = 1;
  removed->GetBlock()->object = CVXID(ID_COUNTRY, 9);
  ProcessLocalEvent(removed);
  EXPECT_TRUE(gpTimer->IsRunning());
  EXPECT_EQ(gGlobal.m_WinnerID, CVXID(ID_COUNTRY, 9));
  // The event is only queued so far, so it can be looked at before anyone handles it.
  CVXEvent* posted = gEventScheduler.Peek();
  ASSERT_NE(posted, nullptr);
  EXPECT_EQ(posted->GetType(), static_cast<unsigned>(_CVXEVT_GAME_WINNER_));
  EXPECT_EQ(posted->GetReceiver(), ALLID);
  // The event carries the player's own country, 12, and not the winner's, 9.
  EXPECT_EQ(static_cast<CVXWinnerEvent*>(posted)->GetBlock()->country, 12u);
}

TEST_F(TimerTest, PingsGoToTheSession) {
  FakeNetwork network;
  gpEventNetwork = &network;
  CVXIntEvent* ping = new CVXIntEvent(_CVXEVT_PING_, BASIC_CLIENT);
  ping->GetBlock()->value = 3;
  ProcessLocalEvent(ping);
  // The ping's value is handed on unchanged to the network object.
  EXPECT_EQ(network.pings, (std::vector<int>{3}));
}

TEST_F(TimerTest, RestartNeedsARunningUnpausedGame) {
  // Each row after the first breaks exactly one of the three conditions.
  const struct {
    bool inGame, waiting, paused, runs;
  } cases[] = {{true, false, false, true},
               {false, false, false, false},
               {true, true, false, false},
               {true, false, true, false}};
  for (const auto& c : cases) {
    static bool paused;
    paused = c.paused;
    CVXGame::_inGame = c.inGame ? 1 : 0;
    game_->m_ClockHeld = c.waiting;
    gWorldLinks.PauseHandlerPaused = [] { return paused; };
    // Stopped first, so a running clock can only be the work of RestartTimer.
    gpTimer->SetRunning(false);
    gpTimer->RestartTimer();
    EXPECT_EQ(gpTimer->IsRunning(), c.runs);
  }
}

TEST_F(TimerTest, KillingTheClock) {
  KillTimer();
  EXPECT_EQ(gpTimer, nullptr);
  KillTimer();                 // nothing to kill
  gpTimer = new CVXTimer(15);  // never started: no timer installed
  // Killing a clock without an installed timer is reported by a throw, yet gpTimer is already null
  // by then, so a new clock can be started afterwards.
  EXPECT_THROW(KillTimer(), CReleaseAssertion);
  EXPECT_EQ(gpTimer, nullptr);
  EXPECT_TRUE(InitTimer(15));
  EXPECT_NE(gpTimer->GetLoopTimer(), nullptr);
  EXPECT_EQ(gpTimer->GetLoopTimer()->periodMs, 15);
}

TEST_F(TimerTest, TheShellLoopFiresTheInstalledTimerUntilItIsKilled) {
  KillTimer();
  // Clears the callback's state from the clock before, so the counts below depend only on the new
  // one.
  ResetTimerAction();
  ASSERT_TRUE(InitTimer(30));
  EXPECT_TRUE(gpTimer->IsInstalled());
  // InitTimer itself leaves one tick in both counts, the starting point for the checks below.
  EXPECT_EQ(gpTimer->GetAnimTicks(), 1);
  EXPECT_EQ(gpTimer->GetGameTicks(), 1);
  const double start = Kestrel::loopTimerNow();
  sNow = 90;  // three periods of the clock's own 30 ms
  // Two times are at work: the loop's decides whether the timer fires, sNow how many ticks that
  // gives. One firing with 90 ms passed makes 3 ticks of 30 ms, so 1 becomes 4.
  EXPECT_EQ(Kestrel::fireDueLoopTimersAt(start + 0.01), 1);
  EXPECT_EQ(gpTimer->GetAnimTicks(), 4);
  EXPECT_EQ(gpTimer->GetGameTicks(), 1) << "a new clock does not run";
  KillTimer();
  sNow += 90;
  EXPECT_EQ(Kestrel::fireDueLoopTimersAt(start + 1.0), 0) << "the killed clock's timer is gone";
}

TEST_F(TimerTest, DatesConvertToTicksAtTheClocksSpeed) {
  KillTimer();
  InitTimer(15);  // 66 ticks an hour until the first poll
  CDate later = kStart;
  later.AddHours(2);
  gpTimer->SetDate(later);
  // SetDate sets the game ticks to match the date, counted from the start date: two hours at 66
  // ticks.
  EXPECT_EQ(gpTimer->GetGameTicks(), 2 * 66);
  gpSettings->Record().gameSpeed = 2;
  Tick();
  gpTimer->Poll();
  // The same date now gives 200 ticks instead of 132: a tick count is only valid for the speed it
  // was worked out at.
  EXPECT_EQ(later.ConvertToTicks(), 2 * 100);
}
