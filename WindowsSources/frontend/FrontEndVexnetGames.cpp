// The lobby page's games list and information panel, hosting and joining a lobby game, the
// channel's chat and the page's reaction to the lobby's messages.
#include <cstdio>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Threads.h"
#include "WindowsCompat/WindowMessages.h"
#include "WindowsCompat/stubs.h"
#include "core/TextFormat.h"
#include "frontend/FrontEndConnection.h"
#include "frontend/FrontEndVexnet.h"
#include "graphics/Btn.h"
#include "graphics/EditBox.h"
#include "graphics/InputData.h"
#include "graphics/MessageBox.h"
#include "graphics/Rect.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "graphics/imagebase.h"
#include "multiplayer/DirectPlay.h"
#include "multiplayer/Network.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/event.h"

namespace {

using Held = CHeldLock;

// The first game of that name in ascending game number, or null.
Game* GameNamed(ClientLobby& client, const std::string& name) {
  // The caller must hold the provider's mutex, and hold it for as long as it uses the returned
  // pointer, which points into the provider's own collection. Null means that the game has left
  // the list since its row was made.
  for (auto& [number, game] : client.gameProvider.games())
    if (game.getName() == name) return &game;
  return nullptr;
}

}  // namespace

// ---- Games list entry ----

CCurrentGamesListEntry::CCurrentGamesListEntry(uint32_t number, CFont* font, const char* name)
    : CCutTextEntry(font, name, kTextRoom), _Number(number), _NameString(name ? name : "") {
  SetSelectable(true);
}

int CCurrentGamesListEntry::Draw(CVXDrawType) {
  CImage* dest = GetDestinationImage();
  if (dest == nullptr || _pFont == nullptr) return 0;
  // The mark is drawn first so that the name is printed on top of it.
  if (_Marked) dest->GammaRect(CRect(_X, _Y, _X + kMarkWidth, _Y + _pFont->GetHeight()), 20);
  _pFont->Print(_pShown, _X, _Y, dest, CVideo::TrueToHigh(255, 255, 255));
  return 0;
}

// ---- Games list and information ----

std::string CFrontEndVexnet::LocalInfo() {
  // A version text of "1.2" and a password of "abc" give "N:1.2 P:abc". Text beyond 599 characters
  // is cut by snprintf. CheckVersions searches for the " P:" part, so the format here and the
  // search there have to change together.
  char info[600];
  std::snprintf(info, sizeof info, "N:%s P:%s", CVXGame::_Version.text, CVXGame::_Password);
  return info;
}

// Rebuilds both list boxes from the provider and carries the selection over by game number,
// because the old row object doesn't outlive the rebuild. The lobby lock is held throughout, so
// other holders of that lock don't see the lists half built.
void CFrontEndVexnet::ListGamesVexnet() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr) return;
  // Read now because _pSelectedEntry is cleared below. _SelectedGame keeps its number through the
  // rebuild.
  const bool hadSelection = _pSelectedEntry != nullptr;
  {
    Held games(_GamesLock);
    delete _pGames;
    _pSelectedEntry = nullptr;
    CreateCurrentGamesList();
    _pGames->_DropShadow = false;
  }
  {
    Held info(_InfoLock);
    delete _pInfo;
    CreateGameInfo();
    _pInfo->_DropShadow = false;
  }
  DisableButton(_pJoin);
  // The order is lobby lock, provider mutex, games lock, the same as in UpdateGameInfo. Taking
  // them in another order elsewhere could deadlock two threads.
  std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
  Held games(_GamesLock);
  CCurrentGamesListEntry* again = nullptr;
  for (auto& [number, game] : _pClient->gameProvider.games()) {
    auto* entry = new CCurrentGamesListEntry(number, Font("gfx\\fonts\\eurostilecond14.bmp"),
                                             game.getName().c_str());
    _pGames->AddEntry(entry);
    // If game 7 was selected and is still listed, its new row is marked again. If it has gone,
    // again stays null and the page is left without a selection.
    if (hadSelection && _SelectedGame != kNoGame && number == _SelectedGame) again = entry;
  }
  if (again != nullptr) {
    _pSelectedEntry = again;
    _pGames->SetSelection(again);
    again->SetMarked(true);
  }
}

// Replaces the panel with an empty one first, so that it stays blank when there is no client or no
// selection. The info lock is released before the lobby lock is taken, because further down it is
// the last in the lock order.
void CFrontEndVexnet::UpdateGameInfo() {
  {
    Held info(_InfoLock);
    delete _pInfo;
    CreateGameInfo();
    _pInfo->_DropShadow = false;
  }
  Held lobby(_LobbyLock);
  if (_pClient == nullptr || _pSelectedEntry == nullptr) return;
  std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
  Held games(_GamesLock);
  Held info(_InfoLock);
  const uint16_t white = TrueToHigh(255, 255, 255);
  _pInfo->_TextColour = white;
  for (auto& [number, game] : _pClient->gameProvider.games()) {
    if (_pSelectedEntry == nullptr || game.getName() != _pSelectedEntry->GetNameString()) continue;
    // StartJoin takes the host's address from this member, so the panel must have been filled for
    // the selected game before a join starts.
    _Selected = game;
    char line[1200];
    std::snprintf(line, sizeof line, "%s%s", TextStrings.GetString("VN_VERSION"),
                  game.getNonPasswordInfo());
    _pInfo->AddText(line, white);
    std::snprintf(line, sizeof line, "%s%s", TextStrings.GetString("VN_GAME_INFO_HOSTED_BY"),
                  game.getHost().getName().c_str());
    _pInfo->AddText(line, white);
    _pInfo->AddText(TextStrings.GetString("VN_GAME_INFO_PLAYERS"), white);
    // Entries without a user object are skipped.
    for (const auto& [id, user] : game.getJoined())
      if (user) _pInfo->AddText(user->getName().c_str(), white);
  }
}

// Answers false also when there is no client, no selection, or the selected game is no longer
// listed.
bool CFrontEndVexnet::NeedPassword() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr || _pSelectedEntry == nullptr) return false;
  std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
  const Game* game = GameNamed(*_pClient, _pSelectedEntry->GetNameString());
  return game != nullptr && game->NeedsPassword();
}

// Returns true only if the game's whole info text equals the local one, ignoring case. A missing
// client, selection or game returns false without a box; a mismatch returns false after showing
// the reason.
bool CFrontEndVexnet::CheckVersions() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr || _pSelectedEntry == nullptr) return false;
  std::string theirs, version;
  {
    // Both texts are copied in this block so that the provider's mutex is free again before the
    // box is made and the thread sleeps.
    std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
    const Game* game = GameNamed(*_pClient, _pSelectedEntry->GetNameString());
    if (game == nullptr) return false;
    theirs = game->getInfo();
    version = game->getNonPasswordInfo();
  }
  const std::string local = LocalInfo();
  if (Windows::stricmp(local.c_str(), theirs.c_str()) == 0) return true;
  // The version part of the info texts: without the blank before "P:".
  std::string localVersion = local.substr(0, local.find(" P:"));
  while (!version.empty() && version.back() == ' ') version.pop_back();
  // Only the choice of message depends on this. Local "N:1.2 P:abc" against "N:1.2 P:xyz" has
  // equal version parts, so the password is blamed; against "N:1.3 P:abc" the version is.
  const bool sameVersion = Windows::stricmp(localVersion.c_str(), version.c_str()) == 0;
  new CMessageBox(_BoxTitle.c_str(),
                  TextStrings.GetString(sameVersion ? "VN_WRONG_PASSWORD" : "VN_WRONG_VERSION"), 4);
  Windows::Sleep(250);
  return false;
}

// Finds and joins the host's network session first and tells the lobby only afterwards, through
// JoinVexnetGame. Each failure on the way returns early and leaves the page where it is.
void CFrontEndVexnet::StartJoin() {
  if (!CheckVersions()) return;
  if (gpSettings) {
    gpSettings->SetLastIp(_Selected.getHost().getIP().c_str());
    gpSettings->SaveSettings();
  }
  // The session object is made again; its connection is not shut down first.
  CNetwork::ShutDown();
  CNetwork::CreateDirectPlay();
  CNetwork::GetServiceProviders();
  if (!CNetwork::ConnectSP(1, 0x10001, _Selected.getHost().getIP().c_str())) return;
  // Asks for sessions up to 101 times with a pause of 100 ms, so an unreachable host blocks the
  // calling thread for at least ten seconds. The count is set to zero before each request, so that
  // a session left from an earlier search isn't taken for an answer.
  for (int attempt = 0; attempt < 101; ++attempt) {
    CNetwork::SetNumOfSessions(0);
    CNetwork::GetSessions();
    Windows::Sleep(100);
    if (CNetwork::GetNumOfSessions() != 0) break;
  }
  if (CNetwork::GetNumOfSessions() == 0) {
    CNetwork::pDP->ShutdownConnection();
    char text[300];
    FormatText(text, sizeof text, TextStrings.GetString("FETCP_FAILTEXT"),
               gpSettings ? gpSettings->Record().lastIp : "");
    new CMessageBox(TextStrings.GetString("FETCP_FAIL"), text, 4);
    return;
  }
  // A result other than zero is a failed join; the connection made above is closed again before
  // returning.
  if (CNetwork::Join(gpSettings ? gpSettings->Record().playerName : "", 0) != 0) {
    CNetwork::pDP->ShutdownConnection();
    return;
  }
  _Next = PAGE_CLIENT;
  JoinVexnetGame();
}

void CFrontEndVexnet::JoinVexnetGame() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr) return;
  // open decides whether the client page is shown. It becomes true with no selection, with a game
  // that has left the list, or with matching info texts; only the last case also reports the join
  // to the lobby.
  bool open = _pSelectedEntry == nullptr;
  if (!open) {
    std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
    const Game* game = GameNamed(*_pClient, _pSelectedEntry->GetNameString());
    if (game == nullptr) {
      open = true;
    } else if (Windows::stricmp(game->getInfo().c_str(), LocalInfo().c_str()) == 0) {
      _pClient->join(game->getID());
      open = true;
    }
  }
  if (open) {
    gFrontEnd.ActivateFromVexnet(PAGE_CLIENT, this);
    return;
  }
  // The page stays, with the session joined: the check says why.
  CheckVersions();
}

void CFrontEndVexnet::StartHost() {
  if (_pClient == nullptr) return;
  Windows::MSG message;
  // Handles the waiting window messages before hosting. PeekMessageA with a zero flag leaves the
  // message in the queue and GetMessageA then removes it; GetMessageA returns zero for WM_QUIT,
  // which ends the loop.
  while (Windows::PeekMessageA(&message, nullptr, 0, 0, 0)) {
    if (!Windows::GetMessageA(&message, nullptr, 0, 0)) break;
    Windows::TranslateMessage(&message);
    Windows::DispatchMessageA(&message);
  }
  bool hosted = false;
  std::string name;
  {
    // The client is tested again under the lock, since the first test was made without it. The
    // name is copied so that it can be used after the lock is released.
    Held lobby(_LobbyLock);
    name = _pClient ? _pClient->userName : "";
    hosted = CNetwork::pDP && CNetwork::Host(name.c_str(), nullptr);
  }
  if (!hosted) {
    RecreateSession(true);
    return;
  }
  CNetwork::ClearPlayers();
  if (gpSettings) {
    gpSettings->SetLastIp("localhost");
    gpSettings->SetPlayerName(name.c_str());
  }
  // The game is announced to the lobby last, once the network session exists and the host page has
  // been activated.
  _Next = PAGE_HOST;
  gFrontEnd.ActivateFromVexnet(PAGE_HOST, this);
  HostVexnetGame();
}

void CFrontEndVexnet::HostVexnetGame() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr) {
    std::fputs("HostVexnetGame _ClientLobby==NULL\n", stderr);
    return;
  }
  std::string name, info;
  {
    // Only the texts are built under the provider's mutex; it is released before the calls to the
    // client below.
    std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
    name = _pClient->userName + TextStrings.GetString("VN_HOST_GAME_NAME");
    info = LocalInfo();
  }
  _pClient->host(name.c_str(), info.c_str(), 32, info.c_str());
  std::string line = std::string(TextStrings.GetString("VN_GAME_STARTED_WITH_NAME")) + name;
  _pClient->sendChatMessage(line, 0, "", "");
}

// ---- Chat and lobby messages ----

void CFrontEndVexnet::SendChatMessage() {
  // Sending needs a client, a connection and a channel other than the _NoChannel entry. If one is
  // missing, the typed line is discarded and a box asks for a channel. Empty input in a valid
  // channel is ignored silently.
  Held lobby(_LobbyLock);
  if (_pClient && _pClient->connected && _CurrentChannel != _NoChannel) {
    if (_pChatInput->GetText()[0] != '\0') {
      std::string line = _pChatInput->GetText();
      _pClient->sendChatMessage(line, 0, "", "");
      _pChatInput->ClearString();
    }
    return;
  }
  _pChatInput->ClearString();
  new CMessageBox(_BoxTitle.c_str(), TextStrings.GetString("VN_CHOOSE_CHANNEL"), 4);
}

// Handles the given message and then pops further ones until the client returns kNoMessage. The
// result is 0 when the queue is drained and -1 when the client is gone, after which the caller
// must not use an earlier copy of the client pointer.
int CFrontEndVexnet::DecodeMessage(ClientLobby::ClientLobbyMessage message) {
  while (message.type != ClientLobby::kNoMessage) {
    auto box = [&](const char* key) {
      new CMessageBox(_BoxTitle.c_str(), TextStrings.GetString(key), 4);
    };
    auto notice = [&](const char* text) { AddChatString(text, 0, false, DefaultChatTextColor); };
    const uint32_t value = message.value;
    switch (message.type) {
      case 1:
        // For types 1, 7 and 13, value 0 refreshes both the games and the players; the other
        // values handled here only produce boxes or chat notices.
        if (value == 0) {
          ListGamesVexnet();
          ListVexnetUsers();
        } else if (value == 1) {
          box("VN_GAME_EXISTS");
        } else if (value == 2) {
          box("VN_GAME_LIMIT_REACHED");
          notice("the game limit at the server has been reached");
        }
        break;
      case 3:
        if (value == 0) ListVexnetUsers();
        if (value == 2) box("VN_GAME_FULL");
        if (value == 3) box("VN_GAME_JOINED_FAILED_NOT_EXIST");
        break;
      case 5:
        if (value == 3 || value == 4)
          notice(TextStrings.GetString("VN_GAME_JOINED_FAILED_NOT_EXIST"));
        if (value == 5) notice(TextStrings.GetString("VN_GAME_LEAVE_HOST"));
        break;
      case 7:
        if (value == 0) {
          ListGamesVexnet();
          ListVexnetUsers();
        }
        break;
      case 11:
        if (value == 3)
          new CMessageBox(_BoxTitle.c_str(), "launch failed the game does not exist.", 4);
        break;
      case 13:
        if (value == 0) {
          ListGamesVexnet();
          ListVexnetUsers();
        } else if (value == 12) {
          box("VN_USER_EXISTS_CHANNEL");
          // The client is deleted and the pointer cleared under one hold of the lobby lock, so
          // code that tests _pClient under that lock finds either a live client or null. Returning
          // at once matters, as the pop below needs the client.
          Held lobby(_LobbyLock);
          delete _pClient;
          _pClient = nullptr;
          DisableButton(_pHost);
          return -1;
        }
        break;
      case 19:
      case 20: ListVexnetUsers(); break;
      case 21:
        if (value == 10) {
          // Held while the host address is read from the client.
          Held lobby(_LobbyLock);
          const std::string line =
              std::string(TextStrings.GetString("VN_RPC_UPDATE_MESSAGE_GAME_LAUNCH")) +
              (_pClient ? _pClient->launchedHostAddress : "");
          notice(line.c_str());
        } else if (value == 11) {
          notice(TextStrings.GetString("VN_RPC_UPDATE_MESSAGE_GAME_FORCE_LEAVE"));
        }
        break;
      default: std::fputs("CFrontEndVexnet::DecodeMessage unknown message type\n", stderr);
    }
    // The lock isn't held across the whole loop, so the client is tested again before each pop.
    Held lobby(_LobbyLock);
    if (_pClient == nullptr) return -1;
    message = _pClient->popMessage();
  }
  return 0;
}
