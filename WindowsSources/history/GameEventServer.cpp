// The historical-event server: reading the event files, filing and scheduling the events, the
// random and invention draws of the host, and the execution requests as they fall due.
#include "history/GameEventServer.h"

#include <cstring>

#include "WindowsCompat/Logging.h"
#include "WindowsCompat/stubs.h"
#include "core/Debug.h"
#include "core/Random.h"
#include "country/Country.h"
#include "history/GameEvent.h"
#include "script/DataFile.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"

namespace {

// Each dated event that is read ends as one or more local requests, while random and invention
// events only go into id arrays from which later draws are made. A request that falls due comes
// back through Update to HandleExecuteEvent, which on the host tests the triggers and then raises
// the event for every machine, queues a new request or drops it. The event's m_pCurrentCountry
// must be set before IsTriggersTrue, which takes no country of its own. RememberEvent fills the
// history and sleeping lists, and these decide which dated requests are still carried out.
constinit Kestrel::Logging gLog("history", Kestrel::sourceFileBaseName(__FILE__),
                                Kestrel::Logging::kWarning);

// Works on a copy, so the game's own date does not move.
CDate DaysFromToday(int days) {
  CDate date = CVXGame::GetCurrentDate();
  date.AddDays(days);
  return date;
}

bool Contains(const CList<CVXID>& list, const CVXID& id) { return list.Contains(id); }

// An id that leads to an object of another class gives null, so callers test the result before
// use.
CVXGameEvent* EventOf(const CVXID& id) {
  return dynamic_cast<CVXGameEvent*>(CIdentity::GetObjectFromID(id));
}

// Raises the event on every machine for the country with a new seed.
void Raise(CVXGameEvent& event, int country) {
  // Built with the event's own id where Schedule passes EVENT_SERVER; Update answers only to the
  // latter, so a raised event is not taken for a request.
  auto* raise = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, event.GetID());
  raise->GetBlock()->event = event.GetID();
  raise->GetBlock()->country = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
  // The seed is drawn once and travels in the block, so that every machine can make the same draws
  // from it.
  raise->GetBlock()->seed = vxrand();
  ProcessGlobalEvent(raise);
}

}  // namespace

CVXGameEventServer::CVXGameEventServer() = default;

// The server owns the events and the name copies, which ReadDatabase made with new[]; the other
// two lists hold only ids.
CVXGameEventServer::~CVXGameEventServer() {
  for (auto it = m_Events.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_Events.RemoveAll();
  for (auto it = m_Files.Head(); !it.IsNone(); it = it.Next()) delete[] it.Get();
  m_Files.RemoveAll();
  m_Sleeping.RemoveAll();
  m_History.RemoveAll();
}

// Counts from zero in the order of reading; a negative n or one past the end matches nothing.
const char* CVXGameEventServer::GetFile(int n) const {
  int i = 0;
  for (auto it = m_Files.Head(); !it.IsNone(); it = it.Next(), ++i)
    if (i == n) return it.Get();
  return nullptr;
}

void CVXGameEventServer::ReadDatabase(const char* fileName) {
  if (fileName == nullptr || !IsSafeDataName(fileName))
    _AssertRelease("Event file outside the data folder:%s\n", fileName ? fileName : "");
  // A saved game names every file read, included ones too: a file is read once.
  for (auto it = m_Files.Head(); !it.IsNone(); it = it.Next())
    if (Windows::stricmp(it.Get(), fileName) == 0) return;
  // The name is filed before the file is opened, so a file that includes itself, directly or
  // through another, is stopped by the check above.
  const size_t length = std::strlen(fileName);
  char* copy = new char[length + 1];
  std::memcpy(copy, fileName, length + 1);
  m_Files.AddTail(copy);

  char path[CLexer::NAME_SIZE];
  bool outside = false;
  std::FILE* file = OpenIncludedFile(fileName, path, sizeof path, outside);
  if (file == nullptr) _AssertRelease("missing eventdatabase:%s\n", fileName);
  CVXParser parser(new CLexer(file, path));
  for (;;) {
    // Anything but a statement, such as the end of the file, ends the reading without an error.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_EVENT: {
        if (value.type != TOK_LBRACE) parser.ParseError("unknown data defined in event database");
        CVXGameEvent* event = new CVXGameEvent;
        // Until AddEvent takes it, the event belongs to this block: a failed read deletes it and
        // passes the exception on.
        try {
          event->ParseFields(parser);
        } catch (...) {
          delete event;
          throw;
        }
        // Comes before AddEvent, which schedules by the dates the event has at that moment.
        if (!event->m_bRandom) event->RandomizeHistoricalDate();
        AddEvent(event);
        break;
      }
      case KW_INCLUDE: {
        char included[CToken::TEXT_SIZE];
        std::memcpy(included, value.text, sizeof included);
        // The nested call has its own parser, so this file goes on after the include when it
        // returns.
        ReadDatabase(included);
        break;
      }
      default: parser.ParseError("unknown data defined in event database");
    }
  }
}

// Adds a new request each time without looking for one already queued; the caller sees to it that
// the date lies ahead.
void CVXGameEventServer::Schedule(const CVXID& event, int country, const CDate& date) {
  auto* request = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
  request->GetBlock()->event = event;
  request->GetBlock()->country = CVXID(ID_COUNTRY, static_cast<uint32_t>(country));
  request->GetBlock()->seed = vxrand();
  ScheduleLocalEvent(request, date);
}

// The event belongs to m_Events from here on, whichever way it is filed. The invention flag is
// looked at first, so an event with both flags is filed only as an invention.
void CVXGameEventServer::AddEvent(CVXGameEvent* event) {
  m_Events.AddTail(event);
  if (event->m_bInvention || event->m_bRandom) {
    CVXID* ids = event->m_bInvention ? m_InventionEvents : m_RandomEvents;
    int32_t& count = event->m_bInvention ? m_InventionCount : m_RandomCount;
    // Keeps the index inside the arrays; an event past the limit stays in m_Events, but no draw
    // reaches it.
    if (count < MAX_EVENTS)
      ids[count++] = event->GetID();
    else
      gLog.warn("event %d left out: more than %d random or invention events", event->GetNumber(),
                MAX_EVENTS);
    return;
  }
  const CDate& today = CVXGame::GetCurrentDate();
  // The last date itself is already too late: at hour 500, an event whose last date is hour 500 is
  // not queued.
  if (today.GetHours() >= event->GetLastDate().GetHours()) return;
  if (Contains(m_History, event->GetID())) return;
  // An event whose date has passed but whose last date has not is due tomorrow: at hour 1000, one
  // dated hour 990 with a last date of hour 1500 is queued for hour 1024.
  CDate due = event->m_Date;
  if (due.GetHours() <= today.GetHours()) due = DaysFromToday(1);
  if (event->m_Country != 0) {
    Schedule(event->GetID(), event->m_Country, due);
    return;
  }
  // Without a fixed country, each existing country gets its own request for the same date. Once
  // the event is in the history, the requests still waiting are dropped as they fall due.
  for (int id = 0; id < COUNTRY_COUNT; ++id)
    if (CVXCountry::Get(id) != nullptr) Schedule(event->GetID(), id, due);
}

// The type test is what makes the cast valid, since requests of this type are built as
// CVXGameEventEvent.
int CVXGameEventServer::Update(CVXEvent* event) {
  if (event->GetReceiver() != EVENT_SERVER || event->GetType() != _CVXEVT_EXECUTE_EVENT_) return 0;
  return HandleExecuteEvent(static_cast<CVXGameEventEvent*>(event));
}

// Returns 3 on every path, so the result does not tell whether the event was raised, queued again
// or dropped.
int CVXGameEventServer::HandleExecuteEvent(CVXGameEventEvent* request) {
  if (!CVXGame::IsHost()) return 3;
  const CVXGameEventEventData* block = request->GetBlock();
  CVXGameEvent* event = EventOf(block->event);
  if (event == nullptr) return 3;
  const int number = event->GetNumber();
  if (isSuperDebug) superdebug("Executing event %d\n", number);
  if (event->m_bSleeping || Contains(m_Sleeping, event->GetID())) {
    superdebug("Event number %d maybe lost !!!!\r\n", number);
    return 3;
  }
  CVXCountry* country = CVXCountry::Get(static_cast<int>(block->country.number));
  if (country == nullptr) country = event->GetProvinceTarget();
  const bool happened = Contains(m_History, event->GetID());
  // With no country to act for, only a dated event that is rechecked and has not happened waits
  // on. It keeps the requested number and waits a day longer than its offset: 11 days for an
  // offset of 10.
  if (country == nullptr) {
    if (event->m_bRandom || !event->IsReCheck() || happened) {
      superdebug("Event number %d maybe lost !!!\r\n", number);
      return 3;
    }
    Schedule(event->GetID(), static_cast<int>(block->country.number),
             DaysFromToday(event->m_Offset + 1));
    return 3;
  }
  // A dated event happens once; a random one may come again.
  if (!event->m_bRandom && happened) return 3;
  event->m_pCurrentCountry = country;
  const int id = country->GetCountryID();
  if (event->IsTriggersTrue()) {
    Raise(*event, id);
    // A raised random event draws its successor, which keeps the chain going for this country.
    if (event->m_bRandom) ScheduleNextRandomEvent(id);
    return 3;
  }
  if (!event->IsReCheck()) {
    superdebug("Event number %d maybe lost !\r\n", number);
    return 3;
  }
  // A request due at once would be taken again in the same pass of the scheduler, for ever: the
  // least wait is the next game hour.
  CDate again = DaysFromToday(event->m_Offset);
  if (event->m_Offset <= 0) {
    again = CVXGame::GetCurrentDate();
    again.AddHours(1);
  }
  Schedule(event->GetID(), id, again);
  return 3;
}

void CVXGameEventServer::ScheduleNextRandomEvent(int countryID) {
  // An empty list would make the modulo below divide by zero.
  if (m_RandomCount == 0) return;
  // The range is tested before the number is used as an index.
  if (countryID < 0 || countryID >= COUNTRY_COUNT || gCountryControl[countryID] == 0) return;
  if (!CVXCountry::IsRealCountry(countryID)) return;
  CVXCountry* country = CVXCountry::Get(countryID);
  if (country == nullptr) return;
  CVXGameEvent* picked = nullptr;
  // Up to 100 draws, repeats allowed, and the first event that fits is taken; if none fits,
  // nothing is queued. The triggers are tested again when the request falls due.
  for (int attempt = 0; attempt < 100 && picked == nullptr; ++attempt) {
    CVXGameEvent* event = EventOf(m_RandomEvents[vxrand() % m_RandomCount]);
    if (event == nullptr || event->m_bPending) continue;
    if (event->m_Country != 0 && event->m_Country != countryID) continue;
    event->m_pCurrentCountry = country;
    if (event->IsTriggersTrue()) picked = event;
  }
  if (picked == nullptr) return;
  // A democratic country waits 66 to 198 days, another one 200 to 599.
  const int delay = country->IsDemocratic() ? 66 + vxrand() % 133 : 200 + vxrand() % 400;
  Schedule(picked->GetID(), countryID, DaysFromToday(delay));
}

// Does nothing if either lookup fails. It queues no request and draws no following random event.
void CVXGameEventServer::GoRandomEvent(int countryID, int eventNumber) {
  CVXGameEvent* event = CVXGameEvent::Find(eventNumber);
  CVXCountry* country = CVXCountry::Get(countryID);
  if (event == nullptr || country == nullptr) return;
  event->m_pCurrentCountry = country;
  Raise(*event, countryID);
}

// Each open event rolls 0 to 1023 and the highest roll whose triggers hold wins, the earlier event
// on a tie. At most one event is raised per call.
void CVXGameEventServer::GoInventionEvent(int countryID) {
  if (m_InventionCount == 0) return;
  CVXCountry* country = CVXCountry::Get(countryID);
  if (country == nullptr) return;
  const int r = vxrand() % 360;
  // With a research variable of 12, the values 0 to 12 pass, which is 13 chances in 360.
  if (static_cast<float>(r) > gGlobal.GetResearchVar(3)) return;
  // Below the lowest roll, so that a roll of 0 can still win.
  float best = -1.0f;
  CVXGameEvent* chosen = nullptr;
  for (int i = 0; i < m_InventionCount; ++i) {
    CVXGameEvent* event = EventOf(m_InventionEvents[i]);
    if (event == nullptr || event->m_bPending) continue;
    bool archived = false;
    // An invention already in this country's archive is not offered to it again.
    if (country->m_pEventArchive != nullptr)
      for (auto it = country->m_pEventArchive->Head(); !archived && !it.IsNone(); it = it.Next())
        archived = it.Get().id == event->GetID();
    if (archived) continue;
    const int roll = vxrand() % 1024;
    // Tested before the triggers, so these are evaluated only for an event that could take the
    // lead.
    if (static_cast<float>(roll) <= best) continue;
    event->m_pCurrentCountry = country;
    if (!event->IsTriggersTrue()) continue;
    best = static_cast<float>(roll);
    chosen = event;
  }
  if (chosen == nullptr) return;
  chosen->m_pCurrentCountry = country;
  Raise(*chosen, countryID);
}

// A sleeping event enters both lists: its requests are dropped, yet HasEventHappened answers false
// for it.
void CVXGameEventServer::RememberEvent(CVXGameEvent* event) {
  if (event->m_bSleeping) m_Sleeping.AddTail(event->GetID());
  m_History.AddTail(event->GetID());
}

// The id is built from the number without a search for the event, so a number never filed gives
// false.
bool CVXGameEventServer::HasEventHappened(int eventNumber) const {
  const CVXID id(ID_GAMEEVENT, static_cast<uint32_t>(eventNumber));
  return Contains(m_History, id) && !Contains(m_Sleeping, id);
}
