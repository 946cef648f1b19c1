// Fills the entry points that waited for the messages.
#include "messages/MessagesInstall.h"

#include <string>

#include "combat/CombatLinks.h"
#include "country/Country.h"
#include "country/CountryLinks.h"
#include "graphics/BoxLinks.h"
#include "graphics/InterfaceLinks.h"
#include "graphics/NiceMsgBoxBase.h"
#include "history/HistoryLinks.h"
#include "map/MapLinks.h"
#include "mapview/PlayerLinks.h"
#include "messages/EventWindow.h"
#include "messages/Hints.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "messages/MessageHandler.h"
#include "messages/MessagesLinks.h"
#include "messages/PopupDialog.h"
#include "messages/ScenarioBoxes.h"
#include "messages/TimeMenu.h"
#include "military/UnitServer.h"
#include "politics/DiplomacyLinks.h"
#include "session/EventHooks.h"
#include "session/Global.h"
#include "session/SessionLinks.h"

namespace {

void NewHistory() {
  delete gpLogHistory;
  gpLogHistory = new CMessageHistoryList;
}

void DeleteHistory() {
  delete gpLogHistory;
  gpLogHistory = nullptr;
}

void OpenStartupBox(int country, const char* key) {
  auto* box = new CStartupBox(country);
  box->SetText(key);
  box->InitBox();
}

void OpenEndBox(int player, int winner) {
  auto* box = new CEndBox(player, winner);
  box->SetText();
  box->InitBox();
}

// The map's messages: three texts and a province, or four.
void ShowMapMessage(int type, int country, const char* a, const char* b, const char* c,
                    const char* d, int province) {
  if (!CMessageHandler::IsValid(type)) return;
  const auto message = static_cast<MessageType>(type);
  if (d == nullptr)
    gMessageHandler.ShowMessage(message, country, a, b, c, province);
  else
    gMessageHandler.ShowMessage(message, country, a, b, c, d, province);
}

// A battle's message, which opens the battle window on the battle when clicked.
void ShowBattleMessage(int type, int country, const char* a, const char* b, const char* c,
                       const CVXID& battle, int state) {
  if (!CMessageHandler::IsValid(type)) return;
  const auto message = static_cast<MessageType>(type);
  if (c == nullptr)
    gMessageHandler.ShowMessage(message, country, a, b, battle, state);
  else
    gMessageHandler.ShowMessage(message, country, a, b, c, battle, state);
}

// The countries' messages: two to five texts, the first null one ending them, and a province.
void ShowCountryMessage(int type, int country, const char* a, const char* b, const char* c,
                        const char* d, const char* e, int province) {
  if (!CMessageHandler::IsValid(type)) return;
  const auto message = static_cast<MessageType>(type);
  const char* none = "";
  if (a == nullptr) a = none;
  if (b == nullptr) b = none;
  if (c == nullptr)
    gMessageHandler.ShowMessage(message, country, a, b, province);
  else if (d == nullptr)
    gMessageHandler.ShowMessage(message, country, a, b, c, province);
  else if (e == nullptr)
    gMessageHandler.ShowMessage(message, country, a, b, c, d, province);
  else
    gMessageHandler.ShowMessage(message, country, a, b, c, d, e, province);
}

CDrawable* NewGotoBox() { return new CVXGotoBox; }

bool TypePaused(int type) {
  return CMessageHandler::IsValid(type) && CMessageHandler::_MessType[type].m_Pause;
}

int HistoryUpdate(CVXEvent* event) { return gpLogHistory ? gpLogHistory->Update(event) : 0; }
int HistoryDraw(CVXDrawType type) { return gpLogHistory ? gpLogHistory->Draw(type) : 0; }
void HistoryLogText(const char* text) {
  if (gpLogHistory) gpLogHistory->LogText(text);
}
// The historical events: their window for the local player, a line of the history band and the
// player's form of address.
void OpenEventWindow(CVXGameEvent* event) {
  auto* window = new CEventWindow(event);
  window->Init();
}
void InsertEventTitle(std::string& text) { CMessageHandler::InsertTitle(text); }
void HistoryRestoreShown() {
  if (gpLogHistory) gpLogHistory->RestoreShown();
}

// A message whose text lists countries by name, shown to the local player.
void ShowCountryListMessage(int type, const int* countries, int count) {
  if (!CMessageHandler::IsValid(type)) return;
  CVXCountryList list;
  for (int i = 0; countries != nullptr && i < count; ++i) list.AddTail(countries[i]);
  std::string names;
  CNiceMsgBoxBase::AddCountryList(names, &list, CVXCountryID(-1), CVXCountryID(-1));
  const int local = CVXCountry::GetLocalCountryID();
  gMessageHandler.ShowMessage(static_cast<MessageType>(type), local, names.c_str(), names.c_str());
}

// The player's boxes: the in-game menu, the arrival-time window and the answer popups.
CTimeMenu* gpTimeMenu = nullptr;

void OpenOptionsMenu() {
  if (gpOptions == nullptr) new COptMain;
}
bool OptionsMenuOpen() { return gpOptions != nullptr; }
bool OptionsMenuIsOver(CPoint point) { return gpOptions != nullptr && gpOptions->IsOver(point); }
bool TimeMenuOpen() { return gpTimeMenu != nullptr; }
void OpenTimeMenu(int province) {
  if (gpTimeMenu == nullptr) gpTimeMenu = new CTimeMenu(province);
}
void CloseTimeMenu() { delete gpTimeMenu; }
void TimeMenuClosed(CTimeMenu* menu) {
  if (gpTimeMenu == menu) gpTimeMenu = nullptr;
}
void OpenTradeAnswer(CVXPlayer*, const void* data) {
  const auto* offer = static_cast<const CVXDiplomaticEventData*>(data);
  if (offer != nullptr) new CVXAnswerTradeWindow(CVXCountryID(offer->fromCountry), *offer);
}
void OpenInvitationAnswer(CVXPlayer*, const DynamicID& alliance) {
  new CVXAnswerInvitationWindow(alliance);
}
void OpenJoinAnswer(CVXPlayer*, const DynamicID& alliance, int country) {
  new CVXAnswerJoinWindow(alliance, country);
}
void OpenPeaceAnswer(CVXPlayer*, const DynamicID& offer, int country) {
  new CVXAnswerOfferPeaceWindow(offer, country);
}

}  // namespace

void InstallMessageSettingsLinks() {
  gSessionLinks.UpdateMessageSettings = &CMessageHandler::UpdateSettings;
  gSessionLinks.InitMessages = &CMessageHandler::InitMessages;
  gBoxLinks.IsMessageTypePaused = &TypePaused;
}

namespace {

// The local player's country answers a proposal through its own commands, which pass the answer
// to the host.
CVXCountry* Answering() { return CVXCountry::Get(BoxLocalPlayerCountry()); }

void InstallAnswers() {
  CMessagesLinks& m = gMessagesLinks;
  m.AnswerNonAggressionPact = [](int country, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AcceptNonAggressionPact(country) : self->DeclineNonAggressionPact(country);
  };
  m.AnswerAnnexation = [](int country, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AcceptAnnexation(country) : self->DeclineAnnexation(country);
  };
  m.AnswerMilitaryAccess = [](int country, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AcceptMilitaryAccess(country) : self->DeclineMilitaryAccess(country);
  };
  m.AnswerClaims = [](int country, bool accept) {
    CVXCountry* self = Answering();
    const CVXCountry* other = CVXCountry::Get(country);
    if (self != nullptr && other != nullptr)
      accept ? self->AcceptClaims(other) : self->DeclineClaims(other);
  };
  m.AnswerJoinAlliance = [](const DynamicID& alliance, int country, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AllowToJoinAlliance(alliance, country)
             : self->DeclineToJoinAlliance(alliance, country);
  };
  m.AnswerInvitation = [](const DynamicID& alliance, int leader, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->JoinAlliance(alliance, leader) : self->DeclineAlliance(alliance, leader);
  };
  m.AnswerPeace = [](int proposer, const DynamicID& offer, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AcceptPeace(proposer, offer) : self->DeclinePeace(proposer, offer);
  };
  m.AnswerTrade = [](int proposer, const CTradeDeal& deal, bool accept) {
    if (CVXCountry* self = Answering())
      accept ? self->AcceptTrade(proposer, deal) : self->DeclineTrade(proposer, deal);
  };
  m.RedeployUnit = [](int country, CVXUnit* unit, int province) {
    if (CVXCountry* self = CVXCountry::Get(country)) self->RedeployUnit(unit, province);
  };
  m.CanRedeployTo = [](int country, CVXUnit* unit, int province) {
    const CVXCountry* self = CVXCountry::Get(country);
    return self != nullptr && self->CanRedeployTo(unit, province);
  };
  m.SameAlliance = [](int a, int b) {
    const CVXCountry* first = CVXCountry::Get(a);
    const CVXCountry* second = CVXCountry::Get(b);
    return first != nullptr && second != nullptr && first->m_pAlliance != nullptr &&
           first->m_pAlliance == second->m_pAlliance;
  };
  // The demanding country's claim on the local player, as its peace texts name it.
  m.NameOfClaim = [](int country, int towards) -> const char* {
    const CVXCountry* demanding = CVXCountry::Get(country);
    return demanding != nullptr ? demanding->GetNameOfClaim(CVXCountryID(towards)) : "";
  };
  // The unit server lives as long as a game; without one no time can be told.
  m.EstimatedMovementTime = [](CVXUnit* unit, int from, int to) {
    return gGlobal.m_pUnitServer ? gGlobal.m_pUnitServer->GetEstimatedMovementTime(unit, from, to)
                                 : 0;
  };
}

}  // namespace

void InstallMessagesLinks() {
  InstallMessageSettingsLinks();
  gSessionLinks.NewMessageHistory = &NewHistory;
  gSessionLinks.DeleteMessageHistory = &DeleteHistory;
  gSessionLinks.OpenStartupBox = &OpenStartupBox;
  gEventHooks.OpenEndBox = &OpenEndBox;
  gMapLinks.ShowMessage = &ShowMapMessage;
  gCombatLinks.ShowBattleMessage = &ShowBattleMessage;
  gCountryLinks.ShowMessage = &ShowCountryMessage;
  gInterfaceLinks.HistoryUpdate = &HistoryUpdate;
  gInterfaceLinks.HistoryDraw = &HistoryDraw;
  gInterfaceLinks.HistoryLogText = &HistoryLogText;
  gHistoryLinks.OpenEventWindow = &OpenEventWindow;
  gHistoryLinks.LogHistoryText = &HistoryLogText;
  gHistoryLinks.InsertTitle = &InsertEventTitle;
  gInterfaceLinks.HistoryRestoreShown = &HistoryRestoreShown;
  gInterfaceLinks.NewGotoBox = &NewGotoBox;
  gDiplomacyLinks.ShowCountryListMessage = &ShowCountryListMessage;
  gSessionLinks.ClearTimeMenuDate = &CTimeMenu::ClearLastDate;
  gPlayerLinks.OpenOptionsMenu = &OpenOptionsMenu;
  gPlayerLinks.OptionsMenuOpen = &OptionsMenuOpen;
  gPlayerLinks.OptionsMenuIsOver = &OptionsMenuIsOver;
  gPlayerLinks.TimeMenuOpen = &TimeMenuOpen;
  gPlayerLinks.OpenTimeMenu = &OpenTimeMenu;
  gPlayerLinks.CloseTimeMenu = &CloseTimeMenu;
  gMessagesLinks.TimeMenuClosed = &TimeMenuClosed;
  gPlayerLinks.OpenTradeAnswer = &OpenTradeAnswer;
  gPlayerLinks.OpenInvitationAnswer = &OpenInvitationAnswer;
  gPlayerLinks.OpenJoinAnswer = &OpenJoinAnswer;
  gPlayerLinks.OpenPeaceAnswer = &OpenPeaceAnswer;
  InstallAnswers();
}
