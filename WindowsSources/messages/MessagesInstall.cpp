// Fills the entry points that waited for the messages.
#include "messages/MessagesInstall.h"

#include <string>

#include "country/Country.h"
#include "graphics/NiceMsgBoxBase.h"
#include "messages/EventWindow.h"
#include "messages/HistoryLog.h"
#include "messages/InGameMenu.h"
#include "messages/MessageHandler.h"
#include "messages/ScenarioBoxes.h"
#include "messages/TimeMenu.h"
#include "military/Mission.h"
#include "military/Unit.h"
#include "session/WorldLinks.h"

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

// The end of an air unit's or a fleet's mission: the unit's and the mission's names; clicking
// it selects the unit (player state 5).
void MissionFinished(int type, CVXUnit* unit) {
  if (!CMessageHandler::IsValid(type) || unit == nullptr) return;
  const CVXCountry* owner = unit->GetCountry();
  const char* name = unit->GetName();
  gMessageHandler.ShowMessage(static_cast<MessageType>(type), owner ? owner->GetCountryID() : 0, "",
                              name ? name : "", CMission::GetMissionName(unit->GetMission().type),
                              CVXID(unit->GetID()), 5);
}

}  // namespace

void InstallMessageSettingsLinks() {
  gWorldLinks.UpdateMessageSettings = &CMessageHandler::UpdateSettings;
  gWorldLinks.InitMessages = &CMessageHandler::InitMessages;
  gWorldLinks.InsertTitle = &InsertEventTitle;
  InstallInGameMenuHook();
}

void InstallMessagesLinks() {
  InstallMessageSettingsLinks();
  gWorldLinks.MissionFinished = &MissionFinished;
  gWorldLinks.NewMessageHistory = &NewHistory;
  gWorldLinks.DeleteMessageHistory = &DeleteHistory;
  gWorldLinks.OpenStartupBox = &OpenStartupBox;
  gWorldLinks.OpenEndBox = &OpenEndBox;
  gWorldLinks.ShowMapMessage = &ShowMapMessage;
  gWorldLinks.ShowBattleMessage = &ShowBattleMessage;
  gWorldLinks.ShowMessage = &ShowCountryMessage;
  gWorldLinks.OpenEventWindow = &OpenEventWindow;
  gWorldLinks.LogHistoryText = &HistoryLogText;
  gWorldLinks.ShowCountryListMessage = &ShowCountryListMessage;
  gWorldLinks.ClearTimeMenuDate = &CTimeMenu::ClearLastDate;
}
