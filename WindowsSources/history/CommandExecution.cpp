// Carrying an action's commands out: the table from command type to executor, the run over the
// list on the host and on this machine alone, and the flags, events and game control commands.
#include "history/CommandExecution.h"

#include <array>
#include <cstring>

#include "ai/Preferences.h"
#include "core/Debug.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "country/Country.h"
#include "history/Flags.h"
#include "history/GameEvent.h"
#include "history/GameEventServer.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/WorldLinks.h"

namespace {

using Executor = void (*)(CCommandRun&, CVXCommand&, int);

// One row of the table. FindExecutor reads an empty run as "no such type", and argument lets a
// single executor serve many types, for instance by carrying the event type to send.
struct SExecutor {
  Executor run = nullptr;
  int32_t argument = 0;
  // Read in local runs alone, where RunList skips a command whose row leaves this false. An
  // ordinary run carries the command out either way.
  bool local = false;
};

constexpr bool HOST = false;
constexpr bool LOCAL = true;
// The valid type numbers are 0 to 269. MakeTable indexes without a range check, so this must stay
// above the highest number in CommandTypes.def.
constexpr int kTypeSlots = 270;

// One slot per type number; numbers that no type has stay empty.
std::array<SExecutor, kTypeSlots> MakeTable() {
  std::array<SExecutor, kTypeSlots> table{};
// The list is expanded twice: the header turns each line into a declaration of its Run function,
// and here it fills that type's row. A new type therefore needs a line in the list and, if its
// executor is new, a function body, or the link fails.
#define VX_COMMAND(name, number, keyword, executor, argument, where) \
  table[number] = SExecutor{&Run##executor, static_cast<int32_t>(argument), where};
#include "history/CommandTypes.def"
#undef VX_COMMAND
  return table;
}

// The table is built on the first call and kept for the life of the program. Callers must test for
// nullptr.
const SExecutor* FindExecutor(int type) {
  static const std::array<SExecutor, kTypeSlots> table = MakeTable();
  // The range test has to stand before the indexing: -1 and 270 are turned away without touching
  // the table.
  if (type < 0 || type >= kTypeSlots || table[type].run == nullptr) return nullptr;
  return &table[type];
}

// The same run is handed to each command in list order, so what one command leaves in currentUnit
// is there for those after it. Reordering a list can change its result.
void RunList(CVXCommandList& list, CCommandRun& run) {
  for (auto it = list.Head(); !it.IsNone();) {
    // The next link is read first: a command may change the world the list belongs to.
    auto next = it.Next();
    CVXCommand* command = it.Get();
    const SExecutor* executor = command ? FindExecutor(command->type) : nullptr;
    // An empty link or an unknown type is passed over without a line in the log, and the rest of
    // the list still runs.
    if (executor != nullptr && (!run.local || executor->local))
      executor->run(run, *command, executor->argument);
    it = next;
  }
}

// The value of setflag: whole(value) in 16 bits from 1 up, else 1.
int16_t FlagValue(float value) {
  // 0, 0.5 and negative values give 1, while 3.9 gives 3. The clearing value 0 comes from
  // RunClearFlag instead.
  return value >= 1.0f ? static_cast<int16_t>(Whole(value)) : static_cast<int16_t>(1);
}

// Here local is the table's argument, not run.local: 0 picks the world's flags, anything else the
// country's. A nullptr has already been reported, so callers just skip the change.
CFlags* FlagsOf(CCommandRun& run, CVXCommand& command, int local) {
  if (local == 0) {
    if (gGlobal.m_pFlags == nullptr) run.Problem(command, "no world flags");
    return gGlobal.m_pFlags;
  }
  CVXPreferences* preferences = run.country ? run.country->m_pPreferences : nullptr;
  if (preferences == nullptr) run.Problem(command, "the country has no flags of its own");
  return preferences ? &preferences->m_Flags : nullptr;
}

}  // namespace

// Ids come from scripts, so the range is tested before Get is asked: -1 and COUNTRY_COUNT both
// give nullptr.
CVXCountry* ExistingCountry(int id) {
  return id >= 0 && id < COUNTRY_COUNT ? CVXCountry::Get(id) : nullptr;
}

// The local test comes before the route, so executors name the route for an ordinary run and need
// no branch of their own. They do not touch the event after handing it over.
int CCommandRun::Send(CVXEvent* sent, CommandRoute route) const {
  if (local) return ProcessLocalEvent(sent);
  switch (route) {
    case CommandRoute::Process: return ProcessGlobalEvent(sent);
    case CommandRoute::Post: return PostGlobalEvent(sent);
    case CommandRoute::Schedule: return ScheduleGlobalEvent(sent, CVXGame::GetCurrentDate());
    case CommandRoute::Host: return ProcessToHostEvent(sent);
    case CommandRoute::HostQueued: return PostToHostEvent(sent);
    case CommandRoute::Local: break;
  }
  return ProcessLocalEvent(sent);
}

CVXID CCommandRun::CountryID() const {
  return CountryReceiver(country ? country->GetCountryID() : 0);
}

// This only writes the line; the executor must still return by itself. A run without a country is
// logged as country -1.
void CCommandRun::Problem(const CVXCommand& command, const char* what) const {
  superdebug("Event command %s (which %d, value %g, when %d, where %d) for country %d: %s\n",
             CVXCommand::GetKeyword(command.type), command.which,
             static_cast<double>(command.value), command.when, command.where,
             country ? country->GetCountryID() : -1, what);
}

// Turning away a null country lets the executors use run.country unchecked. The event and
// fromCountry may be null, and the executors that read them test for it. Each call starts with no
// current unit, so a unit built by one list is not seen by the next.
void CVXCommandList::Execute(CVXCountry* country, CVXGameEvent* event, CVXCountry* fromCountry) {
  if (country == nullptr) return;
  CCommandRun run;
  run.country = country;
  run.event = event;
  run.fromCountry = fromCountry;
  run.currentUnit = NOID;
  RunList(*this, run);
}

// The event and fromCountry stay null here. Setting local has two effects: RunList filters the
// commands, and Send ignores their routes.
void CVXCommandList::ExecuteLocal(CVXCountry* country) {
  if (country == nullptr) return;
  CCommandRun run;
  run.country = country;
  run.currentUnit = NOID;
  run.local = true;
  RunList(*this, run);
}

// ---- Flags, events and game control ----

void RunNothing(CCommandRun&, CVXCommand&, int) {}

void RunSetFlag(CCommandRun& run, CVXCommand& command, int local) {
  if (CFlags* flags = FlagsOf(run, command, local))
    flags->SetFlag(command.text, FlagValue(command.value));
}

void RunClearFlag(CCommandRun& run, CVXCommand& command, int local) {
  if (CFlags* flags = FlagsOf(run, command, local)) flags->SetFlag(command.text, 0);
}

void RunTrigger(CCommandRun& run, CVXCommand& command, int) {
  CVXGameEvent* raised = CVXGameEvent::Find(command.which);
  if (raised == nullptr) {
    run.Problem(command, "no such event");
    return;
  }
  // The receiver is fromCountry if there is one, else the raised event's own country if not 0,
  // else the executing one. Run for country 12 without a fromCountry, an event of country 30 goes
  // to 30, and one of country 0 goes to 12.
  int country = run.country->GetCountryID();
  if (run.fromCountry != nullptr)
    country = run.fromCountry->GetCountryID();
  else if (raised->m_Country != 0)
    country = raised->m_Country;
  auto* request = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
  request->GetBlock()->event = raised->GetID();
  request->GetBlock()->country = CountryReceiver(country);
  // The seed is drawn once here and travels inside the request.
  request->GetBlock()->seed = static_cast<int32_t>(vxrand());
  run.Send(request, CommandRoute::Host);
}

void RunSleepEvent(CCommandRun& run, CVXCommand& command, int) {
  CVXGameEvent* sleeping = CVXGameEvent::Find(command.which);
  if (sleeping == nullptr) {
    run.Problem(command, "no such event");
    return;
  }
  // The mark is set even when there is no event server to remember it.
  sleeping->m_bSleeping = true;
  if (gGlobal.m_pEventServer != nullptr) gGlobal.m_pEventServer->RememberEvent(sleeping);
}

void RunEndgame(CCommandRun& run, CVXCommand& command, int) {
  if (gWorldLinks.CheckWinner == nullptr) {
    ReportNotBuilt("CVXPlayer::CheckWinner");
    return;
  }
  // A technology's effects have no event: the victory then names none.
  gWorldLinks.CheckWinner(Whole(command.value), run.event ? run.event->GetID() : NOID);
}

void RunSwitch(CCommandRun& run, CVXCommand& command, int) {
  if (gpGame == nullptr) {
    run.Problem(command, "no game to switch");
    return;
  }
  gpGame->SwitchScenario(command.text, command.when, command.value > 0.0f);
}

void RunSongs(CCommandRun& run, CVXCommand& command, int) {
  auto* songs = new CVXRenameObjectEvent(_CVXEVT_CHANGE_SONGS_, run.CountryID());
  songs->GetBlock()->object = run.CountryID();
  // The field holds 63 characters and the zero; a longer name is cut.
  std::strncpy(songs->GetBlock()->name, command.text, sizeof songs->GetBlock()->name - 1);
  run.Send(songs, CommandRoute::Process);
}

// For a country that is not played by the AI the command does nothing, and no problem is logged.
void RunAi(CCommandRun& run, CVXCommand& command, int) {
  if (run.country->IsAI()) run.country->SetAIPrefs(command.text);
}
