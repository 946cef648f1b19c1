// The host's room: the scenario choice, the players' countries, options, chat, ban and start.
#include "frontend/FrontEndHost.h"

#include <cstdio>
#include <cstring>

#include "frontend/FrontEndEntry.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "frontend/PlayerEntry.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/Input.h"
#include "graphics/InputData.h"
#include "graphics/NewListBox.h"
#include "graphics/Song.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/FrontFile.h"
#include "multiplayer/Network.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Scheduler.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

// Runs the host's side of a multiplayer room. Update passes each event down a fixed chain: file
// senders, base page, network messages, then the player list, ban button, chat, buttons, file
// list, options, chooser and chat input. The first part that takes the event ends the chain. A
// chosen file becomes _Scenario and builds a new chooser; its name, country changes and options
// then go to the other machines. Requests from players come back through HandleNetEvents, which
// rules on countries and starts one file sender per slot. The session pointer can be null, so it
// is tested before use.
CDirectPlay* Session() { return CNetwork::pDP; }

// Gives 0 without a session, so the test for two players in Update cannot enable the start button
// then.
int PlayerCount() { return Session() ? Session()->_playerCount : 0; }

// Whether every player below the count has a country.
bool AllHaveCountries() {
  CDirectPlay* session = Session();
  // Any negative country counts as not chosen. With no session or no players the loop finds
  // nothing and the answer is true, which is why Update also asks for at least two players.
  for (int slot = 0; session && slot < session->_playerCount && slot < DP_MAX_PLAYERS; ++slot)
    if (session->_players[slot].country < 0) return false;
  return true;
}

}  // namespace

CFrontEndHost::CFrontEndHost(const char* background, CFrontEndVexnet* lobby)
    : CFrontEndRoom(background, lobby) {
  gFrontEnd.SetSeed(CNewFrontEnd::SeedFromTime());
  _pFiles = new CFEListBox(200, 300);
  _pFiles->MoveTo(40, 80);
  // Both folders fill the same list, scenarios first and saved games below them. Each row carries
  // its folder as second text, and ChooseScenario joins the two into a path.
  _pFiles->GetDir("scenarios", "vxg", true);
  TickleFrontEnd();
  _pFiles->GetDir("scenarios\\save games", "vxg", false);
  _pFiles->_DeselectOnRelease = false;
  _pBan = new CVXBtn("GFX\\interface\\frontend\\btn_frontend.bmp", 0, 0);
  _pBan->Individualize();
  _pBan->MoveTo(72, 724);
  DrawTextOnButton("FEBTN_BAN", _pBan);
  // The ban button stays disabled until Update sees a selected player other than the local one.
  DisableButton(_pBan);
}

CFrontEndHost::~CFrontEndHost() {
  // Joining is closed before the senders go, and this body runs before the room's destructor
  // deletes the shared widgets.
  if (Session()) Session()->DisablePlayersToJoin();
  for (CFrontFileHost*& sender : _pSenders) {
    delete sender;
    sender = nullptr;
  }
  delete _pFiles;
  delete _pBan;
}

int CFrontEndHost::SendProgress(int slot) {
  const CFrontFileHost* sender = GetSender(slot);
  if (sender == nullptr || sender->_totalSize <= 0) return -1;
  // The product is taken in 64 bits because transferred * 100 passes the int range above about 21
  // million bytes. For 30,000,000 of 40,000,000 bytes it is 3,000,000,000 / 40,000,000 = 75.
  return static_cast<int>(static_cast<int64_t>(sender->_transferred) * 100 / sender->_totalSize);
}

// Tells the other machines which nations now stand under another id than the one read from the
// file. A nation read as 7 that now stands at 12 is sent with otherCountry 12 and country 7. An
// m_IDAsRead of 0 or one equal to the present id sends nothing.
void CFrontEndHost::SendCountryChanges() {
  CVXScenarioInformation* header = _pChooser ? _pChooser->GetHeader() : nullptr;
  for (int i = 0; header && i < _pChooser->GetCount(); ++i) {
    const int country = header->m_NationOrder[i];
    const CVXSelectableNation* nation = header->GetNation(country);
    if (nation == nullptr || nation->m_IDAsRead == 0 || nation->m_IDAsRead == country) continue;
    auto* change = new CVXTwoCountryEvent(_CVXEVT_FRONTEND_COUNTRY_CHANGE_, ALLID);
    change->GetBlock()->otherCountry = static_cast<uint32_t>(country);
    change->GetBlock()->country = static_cast<uint32_t>(nation->m_IDAsRead);
    change->GetBlock()->flag1 = 1;
    change->GetBlock()->flag2 = 0;
    change->GetBlock()->flag3 = 0;
    PostExternalEvent(change);
  }
}

void CFrontEndHost::AnnounceScenario() {
  if (_Scenario[0] == '\0' || Session() == nullptr) return;
  // The seed travels with the name, so the receivers can work with the same one. The country
  // changes come after it because they refer to the nations of this scenario.
  Session()->SendScenarioFile(_Scenario, static_cast<uint32_t>(gFrontEnd.GetSeed()));
  SendCountryChanges();
}

void CFrontEndHost::ChooseScenario(CFrontEndEntry* entry) {
  entry->SetChosen(true);
  _pSelectedFile = entry;
  // A long folder or file name is cut to the name's room, never written past it.
  std::snprintf(_Scenario, sizeof _Scenario, "%s\\%s", entry->GetSecond(), entry->GetText());
  // The false means that a nation matching the local player's name is only preselected in the
  // chooser; the local country is not taken.
  NewChooser(_Scenario, false);
  ButtonUp();
  if (Session()) {
    Session()->SendScenarioFile(_Scenario, static_cast<uint32_t>(gFrontEnd.GetSeed()));
    // The old country choices belong to the former scenario, so the session's players are cleared
    // here and the local country is withdrawn below.
    Session()->ClearPlayers();
  }
  SendCountryChanges();
  SendGameOptions();
  ResetLocalCountry();
  // NewChooser may have opened an info panel for a matching nation. It is dropped because the
  // local country has just been reset.
  delete _pInfo;
  _pInfo = nullptr;
}

int CFrontEndHost::Update(CVXEvent* event) {
  for (CFrontFileHost*& sender : _pSenders) {
    // UPDATE_DELETE_ME marks a sender that has ended. Its slot is set to null so that the same
    // player can ask for the scenario again.
    if (sender == nullptr || sender->Update(event) != UPDATE_DELETE_ME) continue;
    delete sender;
    sender = nullptr;
    return UPDATE_HANDLED;
  }
  if (!_OptionsOpen)
    _pButtons[OPTIONS]->Enable();
  else
    DisableButton(_pButtons[START]);
  CDirectPlay* session = Session();
  if (session && (session->_playersChanged || PlayerCount() != _pPlayers->GetSize())) {
    session->_playersChanged = false;
    // RebuildPlayers deletes every row, so the pointer to the selected one must be dropped first.
    _pSelectedPlayer = nullptr;
    RebuildPlayers();
  }
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  if (const int result = HandleNetEvents(event)) return result;

  if (const int result = _pPlayers->Update(event)) {
    if (auto* chosen = dynamic_cast<CPlayerEntry*>(_pPlayers->GetSelection())) {
      // Marks exactly one row, by comparing each with the list's selection.
      for (auto it = _pPlayers->Head(); !it.IsNone(); it = it.Next())
        if (auto* row = dynamic_cast<CPlayerEntry*>(*it)) row->SetSelected(row == chosen);
      _pSelectedPlayer = chosen;
    }
    return result;
  }
  const int local = session ? session->_localSlot : 0;
  if (_pSelectedPlayer && _pSelectedPlayer->GetSlot() != local)
    _pBan->Enable();
  else
    DisableButton(_pBan);
  if (const int result = _pBan->Update(event)) {
    if (_pBan->IsClicked() && _pSelectedPlayer) {
      auto* kick = new CVXIntEvent(_CVXEVT_KICKOUT_PLAYER_, ALLID);
      // The slot number is sent, not the player's id.
      kick->GetBlock()->value = _pSelectedPlayer->GetSlot();
      PostExternalEvent(kick);
    }
    return result;
  }
  if (const int result = _pChat->Update(event)) return result;
  if (!_OptionsOpen)
    if (const int result = UpdateButtons(event)) return result;

  if (const int result = _pFiles->Update(event)) {
    // All marks are cleared first; ChooseScenario then sets the mark on the new row alone. Only a
    // left-button release chooses a file, so other events the list takes, such as scrolling, load
    // nothing.
    for (auto it = _pFiles->Head(); !it.IsNone(); it = it.Next())
      if (auto* row = dynamic_cast<CFrontEndEntry*>(*it)) row->SetChosen(false);
    auto* chosen = dynamic_cast<CFrontEndEntry*>(_pFiles->GetSelection());
    if (chosen && event && event->GetType() == _CVXEVT_MOUSELBUP_) {
      ChooseScenario(chosen);
      return UPDATE_HANDLED;
    }
    return result;
  }

  if (_OptionsOpen) {
    const int result = _pOptions->Update(event);
    if (result == UPDATE_DELETE_ME) {
      ButtonUp();
      if (gpSettings) {
        SOptionsRecord& record = gpSettings->Record();
        // _Snapshot starts at option word 141 of the settings record, so old(0) is that word as it
        // was when the options opened. Only values that differ now are written to the chat.
        auto old = [&](int word) { return static_cast<int>(_Snapshot[word]); };
        UpdateSettings(record.aiAggressiveness, old(0), AiText, 5, "FEOPT_AIAGGRE");
        UpdateSettings(record.difficulty, old(1), DiffText, 5, "FEOPT_DIFFICULTY");
        // Game speeds start at 2 while the texts start at 0, so both sides are shifted: speed 4
        // shows SpeedText[2], and 2 to 7 cover the six texts.
        UpdateSettings(record.gameSpeed - 2, old(2) - 2, SpeedText, 6, "FEOPT_GAMESPEED");
        UpdateSettings(record.shareCountry, old(3), OnOffText, 2, "FEOPT_MULTI");
        UpdateSettings(record.unitCounters, old(9), OnOffText, 2, "FEOPT_COUNTERS");
      }
      return UPDATE_HANDLED;
    }
    if (result != 0) return result;
  }

  if (const int result = UpdateChooser(event, true)) return result;

  if (const int result = UpdateChatInput(event)) return result;
  // Checked on each event that nothing above took, so a player who joins or loses a country
  // disables the start button again.
  if (!AllHaveCountries())
    DisableButton(_pButtons[START]);
  else if (PlayerCount() >= 2 && !_OptionsOpen)
    _pButtons[START]->Enable();
  return 0;
}

int CFrontEndHost::HandleNetEvents(CVXEvent* event) {
  CDirectPlay* session = Session();
  if (session == nullptr || event == nullptr) return 0;
  session->EnumPlayer(nullptr);
  switch (event->GetType()) {
    case APPMSG_CHATSTRING: AddChatEvent(static_cast<CVXChatEvent*>(event)); return UPDATE_HANDLED;
    case APPMSG_LOADGAME: session->CountryControl(); return UPDATE_DELETE_ME;
    case APPMSG_SCENARIO: {
      const CVXSetScenarioEventData* block = static_cast<CVXSetScenarioEvent*>(event)->GetBlock();
      gFrontEnd.SetSeed(block->checksumStart);
      // The name may fill the whole field without an end mark; the extra zeroed byte ends it in
      // any case.
      char name[sizeof block->fileName + 1] = {};
      std::memcpy(name, block->fileName, sizeof block->fileName);
      // For the scenario already chosen only the seed is taken, and the chooser with its selection
      // stays.
      if (std::strcmp(name, _Scenario) == 0) return UPDATE_HANDLED;
      NewChooser(name, false);
      ButtonUp();
      DisableButton(_pButtons[START]);
      ResetLocalCountry();
      return UPDATE_HANDLED;
    }
    case APPMSG_COUNTRY: {
      const CVXSetCountryEventData* block = static_cast<CVXSetCountryEvent*>(event)->GetBlock();
      const int slot = session->GetPlayerNum(block->player);
      if (slot < 0) return UPDATE_HANDLED;
      const int country = static_cast<int>(block->country);
      // With sharing off, a country held by another slot is refused: if slot 1 holds 12 and slot 2
      // asks for 12, slot 2 keeps what it had. A negative country gives up the choice and is never
      // refused.
      const bool shared = gpSettings && gpSettings->Record().shareCountry != 0;
      bool taken = false;
      for (int other = 0; other < session->_playerCount && !shared; ++other)
        if (other != slot && country >= 0 && session->_players[other].country == country)
          taken = true;
      if (!taken) session->_players[slot].country = country;
      // A refusal re-sends the requester's current country.
      session->SendConfirmedCountry(block->player);
      return UPDATE_HANDLED;
    }
    case _CVXEVT_UPDATE_PLAYERS_:
      AnnounceScenario();
      SendGameOptions();
      return UPDATE_HANDLED;
    case _CVXEVT_PLAYER_DATA_: {
      DPPLAYERSend record{};
      // The record is copied in one piece from the slot field on, so DPPLAYERSend must keep the
      // same layout as the event block from there.
      std::memcpy(&record, &static_cast<CVXSendPlayerEvent*>(event)->GetBlock()->slot,
                  sizeof record);
      session->StorePlayerData(&record);
      AnnounceScenario();
      return UPDATE_HANDLED;
    }
    case _CVXEVT_PLAYER_REMOVE_: {
      const uint32_t slot = static_cast<CVXRemovePlayerEvent*>(event)->GetBlock()->player;
      // The slot is compared unsigned, so a negative number sent by a machine becomes a large one
      // and is ignored.
      if (slot < static_cast<uint32_t>(DP_MAX_PLAYERS)) {
        // The id is read from the slot's record before RemovePlayerData works on that record.
        session->RemovePlayer(session->_players[slot].id);
        session->RemovePlayerData(static_cast<int>(slot), true);
      }
      return UPDATE_HANDLED;
    }
    case _CVXEVT_SESSION_REMOVED_: SetForward(false); return UPDATE_DELETE_ME;
    case _CVXEVT_I_WANT_SCENARIO_: {
      const int slot = static_cast<CVXIntEvent*>(event)->GetBlock()->value;
      // A second request while that player's transfer runs starts nothing new.
      if (slot >= 0 && slot < kSenders && _pSenders[slot] == nullptr && _Scenario[0] != '\0')
        _pSenders[slot] = new CFrontFileHost(_Scenario, slot, true);
      return UPDATE_HANDLED;
    }
    default: return 0;
  }
}

int CFrontEndHost::UpdateButtons(CVXEvent* event) {
  CVXBtn* clicked = nullptr;
  int taken = 0;
  // The first button that takes the event ends the loop, so at most one is clicked per event.
  for (int i : {OPTIONS, START, BACK}) {
    taken = _pButtons[i]->Update(event);
    if (taken == 0) continue;
    if (_pButtons[i]->IsClicked()) clicked = _pButtons[i];
    break;
  }
  if (taken == 0) return 0;
  if (clicked == nullptr) return UPDATE_HANDLED;
  if (clicked != _pButtons[OPTIONS] && _pButtons[OPTIONS]->isDown()) ButtonUp();
  CDirectPlay* session = Session();
  if (clicked == _pButtons[OPTIONS]) {
    if (_pButtons[OPTIONS]->isDown() && gpSettings) {
      // The copy must be made before the options page can change anything, as Update compares
      // against it when the page closes.
      std::memcpy(_Snapshot, &OptionWord(gpSettings->Record(), 141), sizeof _Snapshot);
      _OptionsOpen = true;
      _pOptions->Init();
    }
    return UPDATE_HANDLED;
  }
  if (clicked == _pButtons[START]) {
    if (session == nullptr) return UPDATE_HANDLED;
    for (int slot = 0; slot < session->_playerCount && slot < DP_MAX_PLAYERS; ++slot)
      session->SendConfirmedCountry(session->_players[slot].id);
    // Every player's country is sent out before the start message, so that the machines begin with
    // the host's table.
    session->CountryControl();
    session->SendStartGame();
    SetForward(true);
    const int country = session->_players[session->_localSlot].country;
    CVXScenarioInformation* header = _pChooser ? _pChooser->GetHeader() : nullptr;
    const CVXSelectableNation* nation = header ? header->GetNation(country) : nullptr;
    if (gpSongHandler) {
      if (nation && nation->m_Songs[0] != '\0')
        gpSongHandler->LoadPlayList(PLAYLIST_CUSTOM, nation->m_Songs);
      else
        gpSongHandler->ClearPlayList(PLAYLIST_CUSTOM);
    }
    return UPDATE_DELETE_ME;
  }
  // Back: the others hear of it before the session closes.
  PostExternalEvent(new CVXGenericEvent(_CVXEVT_SESSION_REMOVED_, ALLID));
  gEventScheduler.EmptyExternalList();
  SetForward(false);
  if (session) session->ShutdownConnection();
  return UPDATE_DELETE_ME;
}

int CFrontEndHost::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  DrawRoom(type, "FESTR_NOSCENARIO", true);
  _pFiles->Draw(type);
  // The shadow starts 8 pixels left of the button: at 64 for the button at 72.
  if (_pSmallShadow) _pSmallShadow->DrawAt(_pBan->GetX() - 8, _pBan->GetY());
  _pBan->Draw(type);
  return 0;
}
