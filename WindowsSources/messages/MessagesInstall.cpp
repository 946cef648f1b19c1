// Fills the entry points that waited for the messages.
#include "messages/MessagesInstall.h"

#include "combat/CombatLinks.h"
#include "country/CountryLinks.h"
#include "graphics/BoxLinks.h"
#include "graphics/InterfaceLinks.h"
#include "map/MapLinks.h"
#include "messages/Hints.h"
#include "messages/HistoryLog.h"
#include "messages/MessageHandler.h"
#include "messages/ScenarioBoxes.h"
#include "session/EventHooks.h"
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
void HistoryRestoreShown() {
  if (gpLogHistory) gpLogHistory->RestoreShown();
}

}  // namespace

void InstallMessageSettingsLinks() {
  gSessionLinks.UpdateMessageSettings = &CMessageHandler::UpdateSettings;
  gSessionLinks.InitMessages = &CMessageHandler::InitMessages;
  gBoxLinks.IsMessageTypePaused = &TypePaused;
}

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
  gInterfaceLinks.HistoryRestoreShown = &HistoryRestoreShown;
  gInterfaceLinks.NewGotoBox = &NewGotoBox;
}
