// The headless runner: the game object's load path, then the real clock and scheduler driven
// by a simulated millisecond counter, so a year passes in seconds.
#include "tools/runner/Runner.h"

#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>

#include "MacSource/GameLinks.h"
#include "WindowsCompat/LoopTimer.h"
#include "core/File.h"
#include "core/Math.h"
#include "core/Random.h"
#include "country/Country.h"
#include "map/Province.h"
#include "savefiles/Script.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "script/lexer.h"
#include "session/EventClasses.h"
#include "session/EventHooks.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/Scheduler.h"
#include "session/SessionLinks.h"
#include "session/Settings.h"
#include "session/timer.h"

namespace runner {
namespace {

double gSimulatedSeconds = 0;

uint32_t SimulatedMilliseconds() {
  return static_cast<uint32_t>(static_cast<int64_t>(gSimulatedSeconds * 1000.0));
}

// No human player here, so nobody holds the clock.
bool NobodyPauses() { return false; }

std::string DateText(const CDate& date) {
  char text[32];
  std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d:00", date.year, date.month + 1,
                date.day + 1, date.hour);
  return text;
}

}  // namespace

namespace {

// FNV-1a over the bytes of each value, in a fixed order.
class Digest {
 public:
  void Bytes(const void* data, size_t size) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < size; ++i) {
      _hash ^= p[i];
      _hash *= 1099511628211ull;
    }
  }
  template <class T>
  void Add(T value) {
    Bytes(&value, sizeof value);
  }
  uint64_t Value() const { return _hash; }

 private:
  uint64_t _hash = 1469598103934665603ull;
};

int CountryId(const CVXCountry* country) { return country ? country->GetCountryID() : -1; }

void AddProvinces(Digest& digest) {
  for (int id = 0; id < PROVINCE_SLOTS; ++id) {
    const CProvince* p = CProvince::GetProvince(id);
    if (p == nullptr) continue;
    digest.Add(id);
    digest.Add(CountryId(p->GetOwner()));
    digest.Add(CountryId(p->GetController()));
    digest.Add(p->GetWeather());
    digest.Add(p->GetRevoltRisk());
    digest.Add(p->GetManpower());
    digest.Add(p->GetSupplier());
    digest.Add(p->GetCurrentIC());
    digest.Add(p->GetInfrastructure());
    digest.Add(p->GetLandFortressLevel());
    digest.Add(p->GetCoastalFortressLevel());
    digest.Add(p->GetOilDrawnToday());
    digest.Add(p->GetSuppliesDrawnToday());
  }
}

void AddCountries(Digest& digest) {
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    const CVXCountry* c = CVXCountry::Get(id);
    if (c == nullptr) continue;
    digest.Add(id);
    for (float value : {c->m_Oil, c->m_Energy, c->m_Metal, c->m_RareMaterials, c->m_Supplies,
                        c->m_ManPower, c->m_Money, c->m_Dissent})
      digest.Add(value);
    digest.Add(c->m_TotalIC);
    digest.Bytes(c->m_DailyAccounts, sizeof c->m_DailyAccounts);
  }
}

void AddGlobalBlock(Digest& digest) {
  char* bytes = nullptr;
  size_t size = 0;
  std::FILE* memory = open_memstream(&bytes, &size);
  if (memory == nullptr) return;
  {
    CVXParser writer(new CLexer(memory, "globaldata"));
    CLScript* block = gGlobal.GetScript();
    CLSymbol* statement = new CLSymbol(KW_GLOBALDATA, block);
    statement->AddRef();
    statement->Write(writer, 0);
    CLScript::Release(statement);
  }
  digest.Bytes(bytes, size);
  std::free(bytes);
}

}  // namespace

uint64_t WorldDigest() {
  Digest digest;
  AddProvinces(digest);
  AddCountries(digest);
  AddGlobalBlock(digest);
  return digest.Value();
}

Made CountWorld() {
  Made made;
  for (int id = 0; id < COUNTRY_COUNT; ++id) {
    if (const CVXCountry* c = CVXCountry::Get(id)) {
      ++made.countries;
      made.units += c->m_Units.GetSize();
    }
  }
  for (int id = 0; id < PROVINCE_SLOTS; ++id)
    if (const CProvince* p = CProvince::GetProvince(id); p != nullptr && p->GetOwner() != nullptr)
      ++made.provincesOwned;
  return made;
}

// The game's last hour has come when the clock reaches the end date.
bool PastEnd(const CDate& now, const CDate& end) {
  const auto hours = [](const CDate& d) {
    return ((d.year * 12 + d.month) * 30 + d.day) * 24 + d.hour;
  };
  return end.year > 0 && hours(now) >= hours(end);
}

Result Run(const Options& options, const std::function<void(const DayReport&)>& onDay,
           const std::function<void(const Made&)>& onLoaded) {
  Result result;
  SetDataPath();
  CMath::Init();
  TextStrings.Init(0);
  CLexer::InitTokens();
  ClearCountryControl();

  gSimulatedSeconds = Kestrel::loopTimerNow();
  SetTimerMillisecondSource(&SimulatedMilliseconds);
  ResetTimerAction();
  gEventHooks.PlayerForcedPause = &NobodyPauses;

  // The options as a fresh record gives them, without touching the player's stored file.
  gpSettings = new CSettings;
  gpSettings->Record().difficulty = 2;
  gpSettings->Record().gameSpeed = options.speed;
  InstallGameLinks();
  // The tables start-up reads before any game is built.
  if (gSessionLinks.InitCountryTable) gSessionLinks.InitCountryTable();
  if (gSessionLinks.InitTerrain) gSessionLinks.InitTerrain();
  InitTimer(15);
  gGlobal.Init();
  CVXGame::CalculateVersion();

  gpGame = new CVXGame(options.scenario.c_str(), 4711);
  result.loaded = true;
  // The start box would start the clock when the player closes it.
  PostLocalEvent(new CVXGenericEvent(_CVXEVT_START_GAME_TIMER_, ALLID));
  gEventScheduler.ProcessAll();
  result.made = CountWorld();
  if (onLoaded) onLoaded(result.made);
  // The host's stream from here on: the hourly events carry its draws to the weather and the
  // other random steps, so the seed shapes the year that follows.
  vxsrand(options.seed);

  const auto start = std::chrono::steady_clock::now();
  CDate previous = gpTimer->GetDate();
  const int hourLimit = options.days * 24 + 48;
  int day = 0;
  for (int step = 0; day < options.days && step < hourLimit * 4; ++step) {
    if (PastEnd(gpTimer->GetDate(), gGlobal.m_EndDate)) {
      result.ended = true;
      result.endDate = DateText(gpTimer->GetDate()).substr(0, 10);
      break;
    }
    gSimulatedSeconds += 0.015 * GameSpeed[options.speed < 0   ? 0
                                           : options.speed > 7 ? 7
                                                               : options.speed];
    Kestrel::fireDueLoopTimersAt(gSimulatedSeconds);
    gpTimer->Poll();
    gEventScheduler.ProcessAll();
    gEventScheduler.EmptyExternalList();
    const CDate now = gpTimer->GetDate();
    if (now.hour != previous.hour || now.day != previous.day) ++result.hours;
    if (now.day != previous.day || now.month != previous.month || now.year != previous.year) {
      ++day;
      if (onDay) onDay(DayReport{day, DateText(now).substr(0, 10), WorldDigest()});
    }
    previous = now;
  }
  result.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  result.days = day;
  result.finalDate = DateText(gpTimer->GetDate());
  result.finalDigest = WorldDigest();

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
