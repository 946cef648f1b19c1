// A historical event: reading its block, its dates and triggers, raising it on every machine,
// the computer's choice, the selection and its carrying out.
#include "history/GameEvent.h"

#include <cstdio>
#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "WindowsCompat/stubs.h"
#include "core/NotBuilt.h"
#include "core/Random.h"
#include "core/TextFormat.h"
#include "country/Country.h"
#include "country/CountryDB.h"
#include "country/CountryNews.h"
#include "history/GameEventServer.h"
#include "map/Province.h"
#include "script/NewText.h"
#include "script/Parser.h"
#include "session/EventClasses.h"
#include "session/Game.h"
#include "session/Global.h"
#include "session/LocaleTime.h"
#include "session/WorldLinks.h"

int LastRandomProv = -1;

namespace {

// The text of a key, or the value itself when the text database does not know it.
const char* TextOrLiteral(const char* value) {
  const char* text = TextStrings.GetString(value);
  return Windows::stricmp(text, UNKNOWN_STRING) == 0 ? value : text;
}

CDate DaysFromToday(int days) {
  CDate date = CVXGame::GetCurrentDate();
  date.AddDays(days);
  return date;
}

// The null test comes first because the control table is indexed by the country's number; no
// country counts as not computer-run.
bool IsComputerRun(const CVXCountry* country) {
  return country != nullptr && gCountryControl[country->GetCountryID()] == CONTROL_COMPUTER;
}

}  // namespace

CVXGameEvent::CVXGameEvent() = default;

// The lists hold bare pointers, so commands and picks must be freed before the lists themselves
// go.
CVXGameEvent::~CVXGameEvent() {
  for (CVXCommandList& action : m_Actions) action.DeleteCommands();
  EmptyPickList();
}

void CVXGameEvent::EmptyPickList() {
  // The objects are deleted first and the nodes dropped afterwards, which leaves an empty list
  // that can be filled again.
  for (auto it = m_PickList.Head(); !it.IsNone(); it = it.Next()) delete it.Get();
  m_PickList.RemoveAll();
}

CVXGameEvent* CVXGameEvent::Find(int number) {
  // A negative number would turn into a huge unsigned one: -1 would look up 4294967295.
  if (number < 0) return nullptr;
  return dynamic_cast<CVXGameEvent*>(
      CIdentity::GetObjectFromID(CVXID(ID_GAMEEVENT, static_cast<uint32_t>(number))));
}

// The two overloads do unrelated work: this one gives the event its identity, the one without a
// parameter draws its targets.
void CVXGameEvent::Init(int n) { CIdentity::Create(ID_GAMEEVENT, static_cast<unsigned long>(n)); }

void CVXGameEvent::Init() {
  // The order A to D must be the same on all machines, since the draws continue one random
  // sequence.
  for (CVXCommandList& action : m_Actions) RandomizeData(action);
}

// ---- Reading -----------------------------------------------------------------------------

int CVXGameEvent::ParseFields(CVXParser& parser) {
  for (;;) {
    // The end of the file ends the block as its brace would.
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return 0;
    const CToken& value = parser.GetValue();
    const bool block = value.type == TOK_LBRACE;
    switch (parser.GetKey().type) {
      case KW_ID: {
        const int number = ScriptAtoi(value.text);
        // The lookup has to come before Init, because afterwards Find could return this very
        // event.
        if (Find(number) != nullptr) {
          char reason[96];
          std::snprintf(reason, sizeof reason,
                        "Database Mismatch (type = %d / id %d ) already used!", ID_GAMEEVENT,
                        number);
          parser.ParseError(reason);
        }
        Init(number);
        break;
      }
      // Anything other than yes, a number included, reads as false. The same holds for persistent
      // and invention.
      case KW_RANDOM: m_bRandom = value.type == KW_YES; break;
      case KW_COUNTRY: m_Country = CCountryDB::TagToID(value.text); break;
      case KW_TRIGGER:
        if (block) m_Triggers.ParseFields(parser);
        break;
      case KW_NAME:
        Kestrel::CopyText(m_Title, TextOrLiteral(value.text));
        // The raw script value is compared, not the text looked up for it. The mark later keeps
        // the event out of the news in ExecuteSelection.
        if (Windows::stricmp(value.text, "AI_EVENT") == 0) m_bComputerEvent = true;
        break;
      case KW_DESC: Kestrel::CopyText(m_Description, TextOrLiteral(value.text)); break;
      case KW_STYLE: m_Style = ScriptAtoi(value.text); break;
      case KW_PICTURE: Kestrel::CopyText(m_Picture, value.text); break;
      case KW_DATE:
        if (block) m_Date.ParseFields(parser);
        // Keeps the date as written, since RandomizeHistoricalDate moves m_Date.
        m_ScriptDate = m_Date;
        break;
      // One number with three uses: the range of the random shift, the days added in GetLastDate,
      // and the wait before a persistent event is raised again.
      case KW_OFFSET: m_Offset = ScriptAtoi(value.text); break;
      case KW_DEATHDATE:
        if (block) m_DeathDate.ParseFields(parser);
        break;
      case KW_PERSISTENT: m_bPersistent = value.type == KW_YES; break;
      case KW_INVENTION: m_bInvention = value.type == KW_YES; break;
      case KW_PROVINCE: m_Province = ScriptAtoi(value.text); break;
      case KW_ACTION_A:
      case KW_ACTION_B:
      case KW_ACTION_C:
      case KW_ACTION_D: {
        // Relies on the four action keywords having consecutive values, so that A to D become 0 to
        // 3.
        const int action = static_cast<int>(parser.GetKey().type - KW_ACTION_A);
        if (block) ParseCommandList(parser, &m_Actions[action]);
        break;
      }
      default: parser.ParseError("unknown lhs in game-event");
    }
  }
}

void CVXGameEvent::ParseCommandList(CVXParser& parser, CVXCommandList* list) {
  for (;;) {
    if (parser.ParseBlockStatement() != PARSE_STATEMENT) return;
    const CToken& value = parser.GetValue();
    switch (parser.GetKey().type) {
      case KW_NAME: list->SetName(TextOrLiteral(value.text)); break;
      case KW_AI_CHANCE: list->ai_chance = ScriptAtoi(value.text); break;
      case KW_COMMAND: {
        if (value.type != TOK_LBRACE) break;
        auto* command = new CVXCommand;
        // The list owns the command before its fields are read, so whatever is read belongs to the
        // event and is freed with it.
        list->AddTail(command);
        command->ParseFields(parser);
        break;
      }
      default: parser.ParseError("unknown lhs in command");
    }
  }
}

// ---- Dates, targets and texts ------------------------------------------------------------

void CVXGameEvent::RandomizeHistoricalDate() {
  // An offset of 30 adds 0 to 29 days. The test for 0 also avoids a division by zero.
  if (m_Offset != 0) m_Date.AddDays(vxrand() % m_Offset);
}

CDate CVXGameEvent::GetLastDate() const {
  // A death date equal to the date does not count as later, so the offset decides then.
  if (m_DeathDate.GetHours() > m_Date.GetHours()) return m_DeathDate;
  CDate last = m_Date;
  last.AddDays(m_Offset);
  return last;
}

bool CVXGameEvent::IsReCheck() const {
  return CVXGame::GetCurrentDate().GetHours() < m_DeathDate.GetHours();
}

CVXCountry* CVXGameEvent::GetProvinceTarget() const {
  // The default of -1 ends here, so an event without a province has no target.
  if (m_Province < 0 || m_Province > 2607) return nullptr;
  const CProvince* province = CProvince::GetProvince(m_Province);
  return province ? province->GetOwner() : nullptr;
}

bool CVXGameEvent::IsTriggersTrue() { return m_Triggers.Evaluate(m_pCurrentCountry); }

// Both type and value must match: 12 drawn for one command type leaves 12 free for another.
bool CVXGameEvent::IsRandomPicked(VXCommandType type, int value) const {
  for (auto it = m_PickList.Head(); !it.IsNone(); it = it.Next())
    if (it.Get()->type == type && it.Get()->value == value) return true;
  return false;
}

// The country passed in gives and the current country receives. With either missing, the method
// returns before drawing a random number.
int CVXGameEvent::StealTech(int countryID) {
  const CVXCountry* giver = CVXCountry::Get(countryID);
  if (giver == nullptr || m_pCurrentCountry == nullptr) return -1;
  CList<CVXID>* techs = giver->GetGivableTechs(m_pCurrentCountry->GetCountryID());
  int result = -1;
  // The size test also keeps the remainder below from dividing by zero.
  if (techs != nullptr && techs->GetSize() > 0) {
    int n = vxrand() % techs->GetSize();
    // Counts n down to the drawn place: of 5 technologies a draw of 2 takes the third. After that
    // n is negative and matches no more.
    for (auto it = techs->Head(); !it.IsNone(); it = it.Next())
      if (n-- == 0) result = static_cast<int>(it.Get().number);
  }
  // The list was handed over by GetGivableTechs and is freed here, also when it is empty.
  delete techs;
  return result;
}

const char* CVXGameEvent::GetResourceName(int resource) {
  static const char* const kKeys[6] = {"RESOURCE_OIL",   "RESOURCE_ENERGY",
                                       "RESOURCE_METAL", "RESOURCE_RARE_MATERIALS",
                                       "RESOURCE_MONEY", "RESOURCE_SUPPLY"};
  if (resource < 0 || resource > 5) return "";
  return TextStrings.GetString(kKeys[resource]);
}

const char* CVXGameEvent::GetButtonName(int action) const {
  if (action < 0 || action >= ACTION_COUNT) return "";
  const char* name = m_Actions[action].GetName();
  if (name != nullptr && name[0] != '\0') return name;
  char key[32];
  // Event 1234 with action 2 asks for the key EVENTACT1234C.
  std::snprintf(key, sizeof key, "EVENTACT%d%c", GetNumber(), 'A' + action);
  return TextStrings.GetString(key);
}

bool CVXGameEvent::HasEndgame() const {
  for (const CVXCommandList& action : m_Actions)
    if (action.HasCommand(CMD_ENDGAME)) return true;
  return false;
}

std::string CVXGameEvent::DescribeTriggers(CVXCountry* country) {
  std::string text;
  m_Triggers.BuildDesc(country, text, false, 0);
  return text;
}

void CVXGameEvent::FormatStrings() {
  // This check can remove commands from a non-random event as a side effect.
  if (!IsValid()) return;
  char key[32];
  // Texts already present are left alone, so calling this again does not replace them.
  if (m_Title[0] == '\0') {
    std::snprintf(key, sizeof key, "EVENTNAME%d", GetNumber());
    Kestrel::CopyText(m_Title, TextStrings.GetString(key));
  }
  if (m_Description[0] == '\0') {
    std::snprintf(key, sizeof key, "EVENTDESC%d", GetNumber());
    // A copy is needed because InsertTitle may change the text in place. With no such link the
    // text is used as it is.
    std::string text = TextStrings.GetString(key);
    if (gWorldLinks.InsertTitle)
      gWorldLinks.InsertTitle(text);
    else
      ReportNotBuilt("CMessageHandler::InsertTitle");
    Kestrel::CopyText(m_Description, text.c_str());
  }
}

// ---- Raising, choosing and carrying out --------------------------------------------------

int CVXGameEvent::ChooseAction() {
  const auto empty = [&](int action) { return m_Actions[action].IsEmpty(); };
  // A negative chance on action A selects fixed odds. If D has commands, A to D get 85, 5, 5 and 5
  // in 100. If B is the last with commands, the bound is 90, so A has 85 in 90. With A alone the
  // result is always 0.
  if (m_Actions[0].ai_chance < 0) {
    const int bound = !empty(3) ? 100 : !empty(2) ? 95 : !empty(1) ? 90 : 85;
    const int r = vxrand() % bound;
    return r < 85 ? 0 : r < 90 ? 1 : r < 95 ? 2 : 3;
  }
  int r = vxrand() % 100;
  // Subtracts one chance after another. With 60, 30 and 10, a draw of 75 fails against 60, becomes
  // 15 and is below 30, so B is chosen.
  for (int action = 0; action < 3; ++action) {
    if (r < m_Actions[action].ai_chance) return action;
    r -= m_Actions[action].ai_chance;
  }
  // D takes whatever the first three leave over; its own chance is not read.
  return 3;
}

void CVXGameEvent::OpenWindow() {
  bool any = false;
  for (const CVXCommandList& action : m_Actions) any = any || !action.IsEmpty();
  if (!any) return;
  FormatStrings();
  if (gWorldLinks.OpenEventWindow) gWorldLinks.OpenEventWindow(this);
}

// Nothing is carried out here. The choice travels as an event addressed to this one, and Update
// hands it to ExecuteSelection.
void CVXGameEvent::SetSelection(int action) {
  auto* selection = new CVXGameEventEvent(_CVXEVT_SET_EVENTSELECTION_, GetID());
  selection->GetBlock()->event = GetID();
  selection->GetBlock()->country = CVXID(
      ID_COUNTRY, static_cast<uint32_t>(m_pCurrentCountry ? m_pCurrentCountry->GetCountryID() : 0));
  // For a selection the seed field carries the action number; for a raising it carries the random
  // seed.
  selection->GetBlock()->seed = action;
  PostGlobalEvent(selection);
}

// Returns 0 for event types it does not handle and 3 for those it does, also when the raising
// comes to nothing.
int CVXGameEvent::Update(CVXEvent* event) {
  const unsigned type = event->GetType();
  // Must come before the cast below, which is right only for these two types.
  if (type != _CVXEVT_EXECUTE_EVENT_ && type != _CVXEVT_SET_EVENTSELECTION_) return 0;
  const CVXGameEventEventData* block = static_cast<CVXGameEventEvent*>(event)->GetBlock();
  const int countryID = static_cast<int>(block->country.number);
  // Taken from each message, since one event object can serve different countries in turn.
  m_pCurrentCountry = CVXCountry::Get(countryID);
  if (type == _CVXEVT_SET_EVENTSELECTION_) {
    ExecuteSelection(block->seed);
    if (m_bPersistent && GetLastDate().year > 0) {
      // The repeat is addressed to the event server, not to this object, and carries a fresh seed.
      auto* next = new CVXGameEventEvent(_CVXEVT_EXECUTE_EVENT_, EVENT_SERVER);
      next->GetBlock()->event = GetID();
      next->GetBlock()->country = CVXID(ID_COUNTRY, static_cast<uint32_t>(countryID));
      next->GetBlock()->seed = vxrand();
      // As for a re-check, a raising due at once would come back in the same pass for ever.
      CDate due = DaysFromToday(m_Offset);
      if (m_Offset <= 0) {
        due = CVXGame::GetCurrentDate();
        due.AddHours(1);
      }
      ScheduleLocalEvent(next, due);
    }
    return 3;
  }
  // Every machine draws the same targets from the host's seed.
  vxsrand(static_cast<uint32_t>(block->seed));
  // The order matters: seed, draw, then check. IsValid refuses commands whose target number is
  // still negative, so the draw must come first.
  Init();
  if (!IsValid()) return 3;
  m_bPending = true;
  // A local country that is not the primary one gets no window, and it does not fall through to
  // the computer's choice either.
  if (m_pCurrentCountry != nullptr && m_pCurrentCountry->IsLocal()) {
    if (m_pCurrentCountry->IsPrimaryLocal()) OpenWindow();
    return 3;
  }
  if (m_Country == 0 && !m_bRandom && !m_bInvention) {
    OpenWindow();
    return 3;
  }
  // Only the host draws, so that one choice is sent out instead of a different one from each
  // machine.
  if (CVXGame::IsHost() && IsComputerRun(m_pCurrentCountry)) SetSelection(ChooseAction());
  return 3;
}

void CVXGameEvent::ExecuteSelection(int action) {
  m_bPending = false;
  CVXGameEventServer* server = gGlobal.m_pEventServer;
  // An event already in the history stops here, so a second selection of it has no further effect.
  if (server != nullptr && server->GetHistory().Contains(GetID())) return;
  // An invention is recorded with the country alone, so the shared history does not block it for
  // others. Persistent and random events are not remembered, because the test above would stop
  // their next selection.
  if (m_bInvention) {
    if (m_pCurrentCountry != nullptr)
      m_pCurrentCountry->ArchiveGameEvent(CVXGame::GetCurrentDate(), GetID());
  } else if (!m_bPersistent && !m_bRandom && server != nullptr) {
    server->RememberEvent(this);
  }
  // Checked again because the world may have changed since the raising. It comes after the
  // recording, so an event that has become invalid still counts as having happened.
  if (!IsValid()) return;
  if (action < 0 || action >= ACTION_COUNT) return;
  CVXCommandList& chosen = m_Actions[action];
  const char* name = GetButtonName(action);
  // With commands in both A and B there was something to choose, and the message names the chosen
  // button; otherwise it gives the title without it.
  const bool choice = !m_Actions[0].IsEmpty() && !m_Actions[1].IsEmpty();
  if (m_pCurrentCountry != nullptr && m_pCurrentCountry->IsLocal()) {
    char date[kDateTextSize];
    ConvertToLocaleTime(date, CVXGame::GetCurrentDate());
    char line[1024];
    if (choice)
      FormatText(line, sizeof line, TextStrings.GetString("EVENT_SELECTION"),
                 static_cast<const char*>(date), name, static_cast<const char*>(m_Title));
    else
      FormatText(line, sizeof line, TextStrings.GetString("EVENT_SIMPLE"),
                 static_cast<const char*>(date), static_cast<const char*>(m_Title));
    if (gWorldLinks.LogHistoryText) gWorldLinks.LogHistoryText(line);
  } else if (m_pCurrentCountry != nullptr && m_Country != 0 && !m_bRandom && !m_bComputerEvent) {
    const int id = m_pCurrentCountry->GetCountryID();
    const char* country = CountryNews::Name(id);
    if (choice)
      CountryNews::Show(2, id, 0, {"", country, name, m_Title});
    else
      CountryNews::Show(1, id, 0, {"", country, m_Title});
  }
  // The other machines have done their recording and messages by now; the commands themselves are
  // executed by the host.
  if (CVXGame::IsHost()) chosen.Execute(m_pCurrentCountry, this, GetProvinceTarget());
}
