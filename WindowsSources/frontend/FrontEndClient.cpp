// The joiner's room and the ban box.
#include "frontend/FrontEndClient.h"

#include <cstdio>
#include <cstring>

#include "WindowsCompat/TextCopy.h"
#include "core/File.h"
#include "frontend/FrontendOptions.h"
#include "frontend/FrontendScenario.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/NewListBox.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/FrontFile.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/EventClasses.h"
#include "session/Global.h"
#include "session/ScenarioInformation.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

// Keeps a joiner's room in step with the host's session. Update is the hub: it refreshes the
// player rows, offers the event to the file receiver and to HandleNetEvents, and hands it on to
// chat, options, country chooser and buttons while the result stays 0. HasScenario decides whether
// an announced scenario can be shown at once or has to be asked for first. UPDATE_DELETE_ME from
// Update ends the room, and SetForward(false) before it marks the way back.
CDirectPlay* Session() { return CNetwork::pDP; }

int PlayerCount() { return Session() ? Session()->_playerCount : 0; }

}  // namespace

CBanMsg::CBanMsg()
    : CMessageBox(TextStrings.GetString("BAN_HEADER"), TextStrings.GetString("BAN_TEXT"), 666) {}

CFrontEndClient::CFrontEndClient(const char* background, CFrontEndVexnet* lobby)
    : CFrontEndRoom(background, lobby), _pReceiver(std::make_unique<CFrontFileClient>()) {}

// Defaulted here rather than in the header, where CFrontFileClient is only declared: unique_ptr
// needs the complete type to delete the receiver.
CFrontEndClient::~CFrontEndClient() = default;

// The sum wraps modulo 2^32 and is compared as the same 32 bits. With seed 10 and the two bytes 01
// and FF it is 10 + 1 - 1 = 10, so size 2 and checksum 10 match. A file that can't be opened
// counts as absent.
bool CFrontEndClient::HasScenario(const char* name, int32_t seed, int32_t size, int32_t checksum) {
  const std::string file = std::string(name) + ".vxg";
  std::FILE* in = fopen_fixed(file.c_str(), "rb");
  if (in == nullptr) return false;
  uint32_t sum = static_cast<uint32_t>(seed);
  int64_t length = 0;
  char buffer[4096];
  for (size_t got; (got = std::fread(buffer, 1, sizeof buffer, in)) > 0;) {
    length += static_cast<int64_t>(got);
    for (size_t i = 0; i < got; ++i)
      sum += static_cast<uint32_t>(static_cast<int32_t>(static_cast<int8_t>(buffer[i])));
  }
  std::fclose(in);
  return length == size && sum == static_cast<uint32_t>(checksum);
}

int CFrontEndClient::Update(CVXEvent* event) {
  const int settle = CFrontEndPageBase::Update(event);
  // The rows are brought up to date even when the base page keeps the event for itself just below.
  if (_ShownCount != PlayerCount() || _pPlayers->GetSize() != PlayerCount()) {
    RebuildPlayers();
    _ShownCount = PlayerCount();
  }
  if (settle) return settle;
  if (const int result = _pReceiver->Update(event)) return result;
  DisableButton(_pButtons[START]);
  if (const int result = HandleNetEvents(event)) return result;
  if (const int result = _pChat->Update(event)) return result;
  if (_OptionsOpen) {
    const int result = _pOptions->Update(event);
    // The player's changed options stay on this machine.
    if (result == UPDATE_DELETE_ME) {
      // Closing the options must not close the room, so the panel's UPDATE_DELETE_ME becomes
      // UPDATE_HANDLED.
      ButtonUp();
      return UPDATE_HANDLED;
    }
    if (result != 0) return result;
  }
  // A country chosen here is a request: the host confirms or refuses it.
  if (const int result = UpdateChooser(event, false)) return result;
  if (const int result = UpdateButtons(event)) return result;
  if (const int result = UpdateChatInput(event)) return result;
  return _pPlayers->Update(event);
}

// Returns 0 for events the rest of the room may still see, such as APPSET_OPTIONS or a kick aimed
// at another slot. A null event or a missing session also gives 0.
int CFrontEndClient::HandleNetEvents(CVXEvent* event) {
  CDirectPlay* session = Session();
  if (session == nullptr || event == nullptr) return 0;
  switch (event->GetType()) {
    case APPMSG_CHATSTRING: AddChatEvent(static_cast<CVXChatEvent*>(event)); return UPDATE_HANDLED;
    // The way into the game: SetForward is not called here, unlike the other exits of this class.
    case APPMSG_LOADGAME:
      RemoveFromVexnet();
      session->CountryControl();
      return UPDATE_DELETE_ME;
    case APPMSG_SCENARIO: {
      const CVXSetScenarioEventData* block = static_cast<CVXSetScenarioEvent*>(event)->GetBlock();
      gFrontEnd.SetSeed(block->checksumStart);
      // One byte longer than the field and zero-filled, so that the name ends in a null even when
      // the field is full.
      char name[sizeof block->fileName + 1] = {};
      std::memcpy(name, block->fileName, sizeof block->fileName);
      const std::string received = CFrontFileClient::ReceiveName(name);
      // A repeated announcement of the scenario already shown keeps the chooser and the country;
      // only the seed has been set anew.
      if (std::strcmp(name, _Scenario) == 0 || received == _Scenario) return UPDATE_HANDLED;
      // The announced file, else the copy received from the host under the receiver's name.
      const char* local = nullptr;
      if (HasScenario(name, block->checksumStart, block->fileSize, block->checksum))
        local = name;
      else if (HasScenario(received.c_str(), block->checksumStart, block->fileSize,
                           block->checksum))
        local = received.c_str();
      if (local == nullptr) {
        // The target is set before the request goes out, so that the receiver has its file name
        // before the host can answer.
        _pReceiver->SetTarget(received);
        auto* ask = new CVXIntEvent(_CVXEVT_I_WANT_SCENARIO_, ALLID);
        ask->GetBlock()->value = session->_localSlot;
        PostExternalEvent(ask);
        // With no chooser, APPMSG_COUNTRY events stop at their null check until a scenario is
        // there to choose from.
        delete _pChooser;
        _pChooser = nullptr;
        NewInfo(-1);
        return UPDATE_HANDLED;
      }
      // The old choice goes first, so that a "playername" line can lock this player's country.
      ResetLocalCountry();
      Kestrel::CopyText(_Scenario, local);
      NewChooser(_Scenario, true);
      ButtonUp();
      _pButtons[START]->Up();
      DisableButton(_pButtons[START]);
      return UPDATE_HANDLED;
    }
    case APPMSG_COUNTRY: {
      // No session has -1 players, so the next Update rebuilds the rows, whoever's country the
      // event is about.
      _ShownCount = -1;
      const CVXSetCountryEventData* block = static_cast<CVXSetCountryEvent*>(event)->GetBlock();
      if (_pChooser == nullptr || !block->setByHost) return UPDATE_HANDLED;
      const int country = static_cast<int>(block->country);
      // The event names the player by id, so the slot has to be looked up. Only a match on the
      // local slot moves the chooser and the country info.
      for (int slot = 0; slot < session->_playerCount && slot < DP_MAX_PLAYERS; ++slot) {
        if (session->_players[slot].id != block->player) continue;
        session->_players[slot].country = country;
        if (slot != session->_localSlot) continue;
        _pChooser->SetSelected(country);
        const int shown = _pChooser->GetSelected();
        if (shown != _Country) NewInfo(shown);
      }
      return UPDATE_HANDLED;
    }
    case APPSET_OPTIONS: {
      if (gpSettings == nullptr) return 0;
      const uint32_t* words = static_cast<CVXSetOptionsEvent*>(event)->GetBlock()->options;
      SOptionsRecord& record = gpSettings->Record();
      // UpdateSettings gets both the new and the old value, so the field is overwritten only after
      // the call. The shift turns a value into an index of the texts: with shift 2, a game speed
      // of 5 is entry 3 of SpeedText.
      auto take = [&](int32_t& field, int word, const char* const* texts, int count,
                      const char* label, int shift) {
        const int value = static_cast<int>(words[word]);
        UpdateSettings(value - shift, field - shift, texts, count, label);
        field = value;
      };
      take(record.aiAggressiveness, 0, AiText, 5, "FEOPT_AIAGGRE", 0);
      take(record.difficulty, 1, DiffText, 5, "FEOPT_DIFFICULTY", 0);
      take(record.gameSpeed, 2, SpeedText, 6, "FEOPT_GAMESPEED", 2);
      take(record.shareCountry, 3, OnOffText, 2, "FEOPT_MULTI", 0);
      take(record.unitCounters, 9, OnOffText, 2, "FEOPT_COUNTERS", 0);
      _pOptions->Init();
      return 0;
    }
    case _CVXEVT_PLAYER_DATA_: {
      DPPLAYERSend record{};
      std::memcpy(&record, &static_cast<CVXSendPlayerEvent*>(event)->GetBlock()->slot,
                  sizeof record);
      session->StorePlayerData(&record);
      return UPDATE_HANDLED;
    }
    case _CVXEVT_PLAYER_REMOVE_: {
      const uint32_t slot = static_cast<CVXRemovePlayerEvent*>(event)->GetBlock()->player;
      // Taken as unsigned, a negative slot becomes a huge number, so one comparison guards both
      // ends of _players.
      if (slot < static_cast<uint32_t>(DP_MAX_PLAYERS)) {
        session->RemovePlayer(session->_players[slot].id);
        session->RemovePlayerData(static_cast<int>(slot), false);
      }
      return UPDATE_HANDLED;
    }
    case _CVXEVT_SESSION_REMOVED_:
      RemoveFromVexnet();
      SetForward(false);
      return UPDATE_DELETE_ME;
    case _CVXEVT_KICKOUT_PLAYER_: {
      if (static_cast<CVXIntEvent*>(event)->GetBlock()->value != session->_localSlot) return 0;
      RemoveFromVexnet();
      session->ShutdownConnection();
      new CBanMsg;
      SetForward(false);
      return UPDATE_DELETE_ME;
    }
    case _CVXEVT_SET_OPTIONS_: {
      if (gpSettings == nullptr) return UPDATE_HANDLED;
      auto* options = static_cast<CVXOptionsEvent*>(event);
      const uint8_t* on = options->Flags();
      const int count = options->GetBlock()->count;
      int i = 0;
      CList<CParseOption*>& list = gpSettings->ParseOptions();
      // Flags are matched by position, flag 0 to the first parse option and so on, until either
      // side runs out. Host and joiner must therefore hold the list in the same order.
      for (auto it = list.Head(); !it.IsNone() && i < count; it = it.Next(), ++i)
        it.Get()->m_On = on[i] != 0;
      return UPDATE_HANDLED;
    }
    default: return 0;
  }
}

int CFrontEndClient::UpdateButtons(CVXEvent* event) {
  if (_OptionsOpen) return 0;
  CVXBtn* clicked = nullptr;
  int taken = 0;
  // The first button to take the event ends the loop. If it took the event without being clicked,
  // the event still counts as handled.
  for (int i : {OPTIONS, BACK}) {
    taken = _pButtons[i]->Update(event);
    if (taken == 0) continue;
    if (_pButtons[i]->IsClicked()) clicked = _pButtons[i];
    break;
  }
  if (taken == 0) return 0;
  if (clicked == nullptr) return UPDATE_HANDLED;
  if (clicked == _pButtons[OPTIONS]) {
    if (_pButtons[OPTIONS]->isDown()) {
      _OptionsOpen = true;
      _pOptions->Init();
    }
    return UPDATE_HANDLED;
  }
  if (_pButtons[OPTIONS]->isDown()) ButtonUp();
  RemoveFromVexnet();
  SetForward(false);
  if (Session()) Session()->ShutdownConnection();
  return UPDATE_DELETE_ME;
}

int CFrontEndClient::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  DrawRoom(type, "FESTR_WAITSCENARIO", false);
  CDirectPlay* session = Session();
  const bool noCountry = session == nullptr || session->_players[session->_localSlot].country < 0;
  // A total of 0 would divide by zero below, so nothing is printed until the size is known.
  if (_pReceiver->Receiving() && noCountry && _pReceiver->_totalSize > 0) {
    char text[16];
    // The product is taken in 64 bits, since 30,000,000 bytes times 100 is past the int32 limit.
    // 512 of 2048 bytes print as 25/100.
    std::snprintf(text, sizeof text, "%d/100",
                  static_cast<int>(static_cast<int64_t>(_pReceiver->_transferred) * 100 /
                                   _pReceiver->_totalSize));
    if (CFont* font = Font("gfx\\fonts\\eurostilecond14.bmp"))
      font->PrintCenter(text, 132, 466, CVideo::pBackBuffer, CVideo::TrueToHigh(255, 255, 255));
  }
  return 0;
}
