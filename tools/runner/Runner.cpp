// The headless runner: the game object's load path, then the real clock and scheduler driven
// by a simulated millisecond counter, so a year passes in seconds.
#include "tools/runner/Runner.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#ifdef VELTARA_RUNNER_WITH_INTERFACE
#include "MacSource/GameLinks.h"
#endif
#include "WindowsCompat/LoopTimer.h"
#include "WindowsCompat/Random.h"
#include "ai/AI.h"
#include "core/Debug.h"
#include "core/File.h"
#include "core/Math.h"
#include "core/Random.h"
#include "country/CountryDB.h"
#include "map/MapSetUp.h"
#include "savefiles/SaveFile.h"
#include "savefiles/Script.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/GameStep.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/WorldInstall.h"
#include "session/WorldLinks.h"
#include "session/timer.h"
#include "tools/runner/SaveLoad.h"
#ifdef VELTARA_RUNNER_WITH_INTERFACE
#include "tools/runner/NetSession.h"
#endif

namespace runner {
namespace {

// Whole milliseconds, so that every step adds exactly the same to the clock. It starts well past
// the clock callback's longest counted gap, as a machine's uptime would.
int64_t gSimulatedMs = 0;
constexpr int64_t kSimulatedStartMs = 1000000;

uint32_t SimulatedMilliseconds() { return static_cast<uint32_t>(gSimulatedMs); }

// The loop timers run on the same clock: installed on the real one, the clock's first tick
// would wait for however long the tables took to load, and a slow machine would play otherwise.
double SimulatedSeconds() { return static_cast<double>(gSimulatedMs) / 1000.0; }

struct SimulatedLoopClock {
  SimulatedLoopClock() { Kestrel::setLoopTimerClock(&SimulatedSeconds); }
  ~SimulatedLoopClock() { Kestrel::setLoopTimerClock(nullptr); }
};

// No human player here, so nobody holds the clock.
bool NobodyPauses() { return false; }

std::string DateText(const CDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00", date.year, date.month + 1,
                date.day + 1, date.hour);
  return text;
}

}  // namespace

void InstallLinks() {
#ifdef VELTARA_RUNNER_WITH_INTERFACE
  InstallHeadlessGameLinks();
#else
  InstallWorld();
#endif
}

uint64_t WorldDigest() { return TextDigest(SavedGameText()); }

// The game's last hour has come when the clock reaches its end date.
static bool PastEnd(const CDate& now, const CDate& end) {
  const auto hours = [](const CDate& d) {
    return ((d.year * 12 + d.month) * 30 + d.day) * 24 + d.hour;
  };
  return end.year > 0 && hours(now) >= hours(end);
}

Result Run(const Options& options, const std::function<void(const DayReport&)>& onDay,
           const std::function<void(const Result&)>& onLoaded) {
  Result result;
  SetExactFractions(options.exactFractions);
  if (options.dataFolder.empty()) {
    SetDataPath();
  } else if (!SetDataPath(options.dataFolder.c_str())) {
    result.loadError = "cannot enter the data folder " + options.dataFolder;
    return result;
  }
  CMath::Init();
  TextStrings.Init(0);
  CLexer::InitTokens();
  ClearCountryControl();

  gSimulatedMs = kSimulatedStartMs;
  const SimulatedLoopClock loopClock;
  SetTimerMillisecondSource(&SimulatedMilliseconds);
  ResetTimerAction();
  gWorldLinks.PlayerForcedPause = &NobodyPauses;
  // Nothing is drawn or presented.
  NO_GFX = true;

  // The message table's flags go with the options record.
  // The options as a fresh record gives them, without touching the player's stored file.
  gpSettings = new CSettings;
  gpSettings->Record().difficulty = 2;
  gpSettings->Record().gameSpeed = options.speed;
  InstallLinks();
  // The tables start-up reads before any game is built.
  CCountryDB::Load();
  MapSetUp::InitTerrain();
  InitTimer(15);
  gGlobal.Init();
  CVXGame::CalculateVersion();

  result.loadedFrom = options.load.empty() ? options.scenario : options.load;
  auto refuse = [&]() {
    gGlobal.DeInit();
    KillTimer();
    delete gpSettings;
    gpSettings = nullptr;
    return result;
  };
  if (!CheckSavedGameFile(result.loadedFrom.c_str(), &result.loadError)) return refuse();
  const bool session = options.hostPort != 0 || !options.join.empty();
#ifdef VELTARA_RUNNER_WITH_INTERFACE
  if (session && !net::Start(options, onDay, &result.loadError)) {
    net::Finish();
    return refuse();
  }
  const bool joiner = net::IsJoiner();
#else
  if (session) {
    result.loadError = "this build has no network session";
    return refuse();
  }
  const bool joiner = false;
#endif
  // A loaded game draws on where the run that saved it stopped, when its stream lies beside it;
  // a saved game without one starts the seed's stream.
  uint32_t stream = options.seed;
  if (!options.load.empty() &&
      LoadStreamFrom(StreamPath(options.load), &stream) == StreamFile::kDamaged) {
    result.loadError = StreamPath(options.load) + ": the random stream file is damaged";
    return refuse();
  }
  // The load draws too (the dates of the historical events, the seeds of their requests): from
  // the seed, so that one seed loads one world whatever ran in this process before. The system's
  // own generator (the air samples' pictures) starts from the seed as well.
  vxsrand(options.seed);
  // The computer players and the system's generator go on from the stream a saved game brought.
  vxagentsrand(stream);
  Windows::SetRandomSeed(stream);
  // A data file the game cannot take stops the load with its message: the run ends there,
  // with what was made released.
  try {
    gpGame = new CVXGame(result.loadedFrom.c_str(), 4711);
  } catch (const CReleaseAssertion& failure) {
    gpGame = nullptr;
    result.loadError = failure.what();
    while (!result.loadError.empty() && result.loadError.back() == '\n')
      result.loadError.pop_back();
    return refuse();
  }
  result.loaded = true;
  const LoadCounts counts = CountWorld();
  result.countries = counts.countries;
  result.provincesOwned = counts.provincesOwned;
  result.units = counts.units;
  if (onLoaded) onLoaded(result);
  if (!options.computerPlayers)
    for (int id = 0; id < COUNTRY_COUNT; ++id)
      if (CVXCountry* country = CVXCountry::Get(id); country != nullptr && country->IsAI())
        static_cast<CVXAI*>(country)->Cleanup();
  // The start box would start the clock when the player closes it. A run of no days starts
  // nothing: the game's start (its weather step among others) would already change the world.
  // In a session the hand-shake starts it on every machine.
  if (options.days > 0 && !session) {
    PostLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID));
    gEventScheduler.ProcessAll();
  }
  // The host's stream from here on: the hourly events carry its draws to the weather and the
  // other random steps, so the seed (or the stream a saved game brought) shapes the days that
  // follow.
  vxsrand(stream);

  const auto start = std::chrono::steady_clock::now();
  CDate previous = gpTimer->GetDate();
  const int hourLimit = options.days * 24 + 48;
  int day = 0;
  // A session waits on the other machines: its steps are bounded by time instead.
  const auto sessionLimit = std::chrono::seconds(600);
  for (int step = 0; day < options.days && (session || step < hourLimit * 4); ++step) {
    if (session && std::chrono::steady_clock::now() - start > sessionLimit) break;
#ifdef VELTARA_RUNNER_WITH_INTERFACE
    net::Receive();
    if (joiner && net::HostLost()) break;
#endif
    if (PastEnd(gpTimer->GetDate(), gGlobal.m_EndDate)) {
      result.ended = true;
      result.endDate = DateText(gpTimer->GetDate()).substr(0, 10);
      break;
    }
    gSimulatedMs += 15 * GameSpeed[options.speed < 0 ? 0 : options.speed > 7 ? 7 : options.speed];
    Kestrel::fireDueLoopTimersAt(SimulatedSeconds());
    // The game's own step, without a screen: the runner measures what the game does.
    const CDate stepDate = gpTimer->GetDate();
    const auto stepStart = std::chrono::steady_clock::now();
    InGameStep();
    const double stepMilliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - stepStart)
            .count();
    if (stepMilliseconds > result.slowestStepMilliseconds) {
      result.slowestStepMilliseconds = stepMilliseconds;
      result.slowestStepDate = DateText(stepDate);
    }
    if (gpGame == nullptr) {
      // The step ends a game whose winner is decided.
      result.ended = true;
      result.endDate = DateText(gpTimer->GetDate()).substr(0, 10);
      break;
    }
    const CDate now = gpTimer->GetDate();
    if (now.hour != previous.hour || now.day != previous.day) {
      ++result.hours;
      if (options.onHour) options.onHour();
    }
    if (joiner) {
#ifdef VELTARA_RUNNER_WITH_INTERFACE
      // A joiner's days are the host's, reported where the host marked them.
      day = net::JoinerDays();
#endif
    } else if (now.day != previous.day || now.month != previous.month ||
               now.year != previous.year) {
      ++day;
      const bool digested = day % options.digestEvery == 0;
      uint64_t digest = 0;
      if (digested) {
#ifdef VELTARA_RUNNER_WITH_INTERFACE
        digest = session ? net::SharedDigest() : WorldDigest();
#else
        digest = WorldDigest();
#endif
      }
      const DayReport report{day, DateText(now).substr(0, 10), digest, digested};
      if (onDay) onDay(report);
#ifdef VELTARA_RUNNER_WITH_INTERFACE
      net::HostDay(report);
#endif
    }
    previous = now;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.days = day;
  result.finalDate = DateText(gpTimer->GetDate());
#ifdef VELTARA_RUNNER_WITH_INTERFACE
  result.finalDigest = session ? net::SharedDigest() : WorldDigest();
#else
  result.finalDigest = WorldDigest();
#endif
  if (!options.save.empty())
    result.saved = SaveGameTo(options.save, &result.saveError) &&
                   SaveStreamTo(StreamPath(options.save), vxrandstate(), &result.saveError);

#ifdef VELTARA_RUNNER_WITH_INTERFACE
  net::Finish();
#endif
  delete gpGame;
  gpGame = nullptr;
  gGlobal.DeInit();
  KillTimer();
  delete gpSettings;
  gpSettings = nullptr;
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  result.peakKilobytes = usage.ru_maxrss;
  return result;
}

}  // namespace runner
