// The online lobby page: construction, the worker threads, channels, players, events, drawing.
#include "frontend/FrontEndVexnet.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>

#include "WindowsCompat/Threads.h"
#include "frontend/FrontEndConnection.h"
#include "graphics/Btn.h"
#include "graphics/DropDown.h"
#include "graphics/EditBox.h"
#include "graphics/InputData.h"
#include "graphics/MessageBox.h"
#include "graphics/PasswordBox.h"
#include "graphics/Video.h"
#include "graphics/font.h"
#include "multiplayer/lobby/rpc.h"
#include "script/NewText.h"
#include "session/Game.h"
#include "session/Settings.h"
#include "session/StartUp.h"
#include "session/event.h"
#include "session/timer.h"

// Holds this value only until a page is constructed, which replaces it with the white that
// TrueToHigh computes.
uint16_t CFrontEndVexnet::DefaultChatTextColor = 0xFFFF;

namespace {

constexpr const char* kFont14 = "gfx\\fonts\\eurostilecond14.bmp";
constexpr int kEscape = 14;

using Held = CHeldLock;

// A worker thread of the page; its running flag, not its handle, says when it has ended.
bool StartThread(Windows::LPTHREAD_START_ROUTINE routine, void* page) {
  Windows::HANDLE thread = Windows::CreateThread(nullptr, 0, routine, page, 0, nullptr);
  // On failure no thread will ever lower the running flag, so the caller has to do it. Otherwise
  // WaitWhile on that flag would never return.
  if (thread == nullptr) return false;
  // Closing the handle does not stop the thread. It only means that nobody can wait on it, which
  // is why the page polls its flags instead.
  Windows::CloseHandle(thread);
  return true;
}

int FontHeight() {
  CFont* font = CFrontEndPageBase::Font(kFont14);
  // The fallback of 14 keeps the list heights usable when the font cannot be had, since they are
  // computed as multiples of this value.
  return font ? font->GetHeight() : 14;
}

CNewListBox* MakeList(int width, int height, int x, int y) {
  auto* list = new CNewListBox(width, height, LISTBOX_DEFAULT, 0);
  list->MoveTo(x, y);
  list->_pFont = CFrontEndPageBase::Font(kFont14);
  list->_TextColour = CVideo::TrueToHigh(255, 255, 255);
  return list;
}

}  // namespace

// Sets up the session, the buttons and the lists, and only then starts the connection thread,
// because that thread writes to the chat and the channel list at once. From then on the page is
// shared between threads: _LobbyLock is meant for the client, the channels and the players,
// _ChatLock for the chat and the queued boxes, _GamesLock for the games and _InfoLock for the game
// information.
CFrontEndVexnet::CFrontEndVexnet(const char* background) : CFrontEndPageBase(background) {
  CVXGame::SetPassword("");
  DefaultChatTextColor = CVideo::TrueToHigh(255, 255, 255);
  _DirectoryHost = SkaldName;
  // A SkaldPort of 0 selects port 3943.
  _DirectoryPort = SkaldPort != 0 ? static_cast<uint32_t>(SkaldPort) : 3943;
  _GameName = TextStrings.GetString("VN_GAME_NAME");
  _BoxTitle = TextStrings.GetString("VN_NAME");
  _NoChannel = TextStrings.GetString("VN_NO_CHANNEL");
  TickleFrontEnd();
  Font("gfx\\fonts\\eurostilecond20bold.bmp");
  if (gpTimer) gpTimer->SetRunning(false);
  RecreateSession(true);
  InitButtons();
  InitListBoxes();
  // The flag is raised before the thread starts. Raised afterwards, it could overwrite the false
  // of a thread that had already ended, and the destructor would wait forever.
  _ConnectionRunning = true;
  if (!StartThread(&TheConnectionThread, this)) {
    _ConnectionRunning = false;
    AddChatString(TextStrings.GetString("VN_NOT_CREATE_CONNECT_THREAD"), 0, false,
                  DefaultChatTextColor);
  }
}

CFrontEndVexnet::~CFrontEndVexnet() {
  // The workers hold a bare pointer to the page, so all of them must end before anything is
  // deleted. The connection thread is waited for first because it is the one that raises
  // _StatusRunning; once it has ended, that flag can only fall.
  WaitWhile(_ConnectionRunning);
  WaitWhile(_StatusRunning);
  WaitWhile(_ChangeRunning);
  delete _pPasswordBox;
  for (CVXBtn* button : {_pHost, _pJoin, _pBack}) delete button;
  delete _pPlayers;
  delete _pChat;
  {
    Held games(_GamesLock);
    delete _pGames;
    _pGames = nullptr;
    // The selected entry is a row of the games list, so the pointer is dropped together with the
    // list.
    _pSelectedEntry = nullptr;
  }
  {
    Held info(_InfoLock);
    delete _pInfo;
    _pInfo = nullptr;
  }
  delete _pChatInput;
  delete _pChannels;
  {
    Held lobby(_LobbyLock);
    delete _pClient;
    _pClient = nullptr;
  }
  CRPC::TotalCleanup();
  Held chat(_ChatLock);
  _Boxes.clear();
}

// Polls every 10 milliseconds. The caller must not hold a lock that the awaited thread still
// needs, or neither of them gets any further.
void CFrontEndVexnet::WaitWhile(const std::atomic<bool>& running) {
  while (running) Windows::Sleep(10);
}

void CFrontEndVexnet::InitButtons() {
  const char* picture = "GFX\\interface\\frontend\\btn_frontend_big.bmp";
  _pHost = MakeButton(picture, "FETCPIPXBTN_HOST");
  _pJoin = MakeButton(picture, "FETCPIPXBTN_JOIN");
  _pBack = MakeButton(picture, "FEBTN_BACK", kEscape);
  _pHost->MoveTo(800, 596);
  _pJoin->MoveTo(800, 636);
  _pBack->MoveTo(800, 676);
  // Hosting becomes possible after the login in ChangeChannel, and joining once a row of the games
  // list has been picked.
  DisableButton(_pHost);
  DisableButton(_pJoin);
}

void CFrontEndVexnet::InitListBoxes() {
  const int h = FontHeight();
  _pChat = new CNewListBox(400, 30 * h + 1, LISTBOX_DEFAULT, 30);
  _pChat->MoveTo(80, 176);
  _pChat->_pFont = Font(kFont14);
  _pChat->_DropShadow = false;
  _pChatInput = new CEditBox(64, 668, 440, 120, Font(kFont14), CVideo::pBackBuffer, "");
  _pChatInput->SetColor("%777");
  _pChannels = new CDropDown(200, 300, DROPDOWN_DARK);
  _pChannels->MoveTo(536, 132);
  CreatePlayerList();
  _pPlayers->_DropShadow = false;
  CreateCurrentGamesList();
  _pGames->_DropShadow = false;
  CreateGameInfo();
  _pInfo->_DropShadow = false;
}

// Overwrites the pointer without deleting the old list, which is up to the caller, as in
// ListVexnetUsers. Heights are counted in text lines: with a font height of 14 the list is 27 * 14
// + 1 = 379 high.
void CFrontEndVexnet::CreatePlayerList() {
  _pPlayers = MakeList(170, 27 * FontHeight() + 1, 548, 210);
}

void CFrontEndVexnet::CreateCurrentGamesList() {
  _pGames = MakeList(40, 6 * FontHeight(), 788, 152);
}

void CFrontEndVexnet::CreateGameInfo() { _pInfo = MakeList(204, 17 * FontHeight() + 1, 788, 356); }

// May be called from the workers as well as the main thread, since it takes _ChatLock itself. Some
// callers already hold _LobbyLock, so code that holds _ChatLock must not go on to take _LobbyLock.
// The second and third arguments are ignored, and a null text adds nothing.
void CFrontEndVexnet::AddChatString(const char* text, int, bool, unsigned int colour) {
  if (text == nullptr) return;
  Held chat(_ChatLock);
  _pChat->AppendText(text, static_cast<uint16_t>(colour));
}

// Workers do not create message boxes themselves. They leave the texts here, and the next Update
// on the main thread turns them into boxes. Null texts become empty ones.
void CFrontEndVexnet::QueueBox(const char* title, const char* text, int seconds) {
  Held chat(_ChatLock);
  _Boxes.push_back(LobbyBox{title ? title : "", text ? text : "", seconds});
}

int CFrontEndVexnet::QueuedBoxes() {
  Held chat(_ChatLock);
  return static_cast<int>(_Boxes.size());
}

void CFrontEndVexnet::ProcessMessageBoxQueue() {
  Held chat(_ChatLock);
  while (!_Boxes.empty()) {
    // The box is copied because pop_front destroys the element it came from.
    const LobbyBox box = _Boxes.front();
    _Boxes.pop_front();
    if (!box.title.empty())
      new CMessageBox(box.title.c_str(), box.text.c_str(), box.seconds);
    else
      new CMessageBox(box.text.c_str(), box.seconds);
  }
}

// ---- Worker threads ----

Windows::DWORD CFrontEndVexnet::TheConnectionThread(void* page) {
  auto* self = static_cast<CFrontEndVexnet*>(page);
  self->ConnectVexnet();
  // Lowering the flag must be the thread's last use of the page: a waiting destructor may delete
  // the page right after it.
  self->_ConnectionRunning = false;
  return 0;
}

Windows::DWORD CFrontEndVexnet::TheConnectionStatusThread(void* page) {
  auto* self = static_cast<CFrontEndVexnet*>(page);
  // Adds a numbered line at once and then about every 800 milliseconds until the fetch ends. A
  // fetch of 2000 milliseconds gives roughly three lines, try:1 to try:3.
  for (int n = 1; self->_Fetching; ++n) {
    char line[256];
    std::snprintf(line, sizeof line, "%s try:%d", TextStrings.GetString("VN_GETTING_CHANNEL_LIST"),
                  n);
    self->AddChatString(line, 0, false, DefaultChatTextColor);
    // Checked again so that a fetch that ended meanwhile does not cost another 800 milliseconds,
    // for which the destructor would have to wait.
    if (!self->_Fetching) break;
    Windows::Sleep(800);
  }
  self->_StatusRunning = false;
  return 0;
}

Windows::DWORD CFrontEndVexnet::myDispatcher(void* page) {
  auto* self = static_cast<CFrontEndVexnet*>(page);
  // The requested name can be read without a lock, because ChooseChannel waits for _ChangeRunning
  // to fall before it writes a new one. The argument is a copy.
  self->ChangeChannel(self->_RequestedChannel);
  self->_ChangeRunning = false;
  return 0;
}

int CFrontEndVexnet::ConnectVexnet() {
  // Must be set before the status thread starts, whose loop would otherwise end before its first
  // line. Both ways out of this method clear it again.
  _Fetching = true;
  _StatusRunning = true;
  if (!StartThread(&TheConnectionStatusThread, this)) {
    _StatusRunning = false;
    AddChatString(TextStrings.GetString("VN_NOT_CREATE_STATUS_THREAD"), 0, false,
                  DefaultChatTextColor);
  }
  {
    Held lobby(_LobbyLock);
    if (_pClient == nullptr) _pClient = new ClientLobby(10000);
  }
  CVNIdentity::TotalInit(VNNOID);
  CRPC::TotalInit();
  if (ListVexnetChannels() > 0) {
    _Fetching = false;
    QueueBox(_BoxTitle.c_str(), TextStrings.GetString("VN_CHOOSE_CHANNEL"), 2);
    AddChatString(TextStrings.GetString("VN_CHOOSE_CHANNEL"), 0, false, DefaultChatTextColor);
    Held lobby(_LobbyLock);
    // The lock was free after the channels were listed, and the main thread may have deleted the
    // client in the meantime, so the pointer is tested again.
    if (_pClient) _pClient->rpc.start();
    return 0;
  }
  _Fetching = false;
  QueueBox(_BoxTitle.c_str(), TextStrings.GetString("VN_NO_NAME_SERVER"), 4);
  return 1;
}

int CFrontEndVexnet::ListVexnetChannels() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr) return 0;
  // The "no channel" row goes in before the request, so the list offers it even when the request
  // fails. It is not part of the returned count, which is 0 both for a failure and for an empty
  // list.
  _pChannels->AddEntry(_NoChannel.c_str(), -1, true);
  std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
  if (_pClient->getChannelList(_DirectoryHost.c_str(), _DirectoryPort, _GameName.c_str()) == 1)
    return 0;
  const std::vector<std::string> channels = _pClient->returnChannelList();
  for (const std::string& channel : channels) _pChannels->AddEntry(channel.c_str(), -1, true);
  return static_cast<int>(channels.size());
}

void CFrontEndVexnet::ChangeChannel(std::string channel) {
  // The wait comes before the lock is taken, because the connection thread needs _LobbyLock to
  // finish.
  WaitWhile(_ConnectionRunning);
  _SelectedGame = kNoGame;
  AddChatString(TextStrings.GetString("VN_CHANGING_CHANNEL"), 0, false, DefaultChatTextColor);
  // Locked by hand rather than with Held because the lock is given up around waitForID, so that
  // Update and Draw on the main thread are not held up by the wait. Every early return from here
  // on has to unlock by itself.
  _LobbyLock.Lock();
  DisableButton(_pJoin);
  delete _pClient;
  _pClient = new ClientLobby(10000);
  const int result =
      _pClient->connect(_DirectoryHost.c_str(), _DirectoryPort, _GameName.c_str(), channel.c_str());
  static const char* const kResultKeys[] = {"VN_GAME_CHANNEL_FOUND", "VN_NO_NAME_SERVER",
                                            "VN_SERVER_TIMED_OUT",   "VN_CONNECTION_BROKE",
                                            "VN_GAME_NOT_FOUND",     "VN_CHANNEL_NOT_FOUND"};
  // 0 shows a box without a title, and 1 to 5 pick their own text. A result of 2 shows
  // VN_SERVER_TIMED_OUT, while -1 or 9 shows the general VN_NO_CONNECTION.
  if (result == 0)
    QueueBox("", TextStrings.GetString(kResultKeys[0]), 0);
  else
    QueueBox(
        _BoxTitle.c_str(),
        TextStrings.GetString(result > 0 && result <= 5 ? kResultKeys[result] : "VN_NO_CONNECTION"),
        4);
  _CurrentChannel = channel;
  if (result != 0) {
    _LobbyLock.Unlock();
    return;
  }
  if (!_pClient->rpc.start()) {
    QueueBox(_BoxTitle.c_str(), TextStrings.GetString("VN_ERROR_RPC_THREAD"), 4);
    _LobbyLock.Unlock();
    std::exit(0);
  }
  ClientLobby* client = _pClient;
  _LobbyLock.Unlock();
  client->waitForID();
  _LobbyLock.Lock();
  // Tested again because the main thread may have removed the client while the lock was free.
  if (_pClient != nullptr) {
    _pClient->login(gpSettings ? gpSettings->Record().playerName : "");
    _pHost->Enable();
    std::string line = TextStrings.GetString("VN_PLAYER_LOGGED_IN_TO_CHANNEL");
    _pClient->sendChatMessage(line, 0, "", "");
  }
  _LobbyLock.Unlock();
  // The lists are filled after the lock is released; ListVexnetUsers takes it again by itself.
  ListGamesVexnet();
  ListVexnetUsers();
}

// Builds the list anew instead of updating rows, which also brings it back after ChooseChannel has
// deleted it. _LobbyLock is taken before the provider's mutex, as in ListVexnetChannels and
// Update, and that order has to stay the same everywhere.
void CFrontEndVexnet::ListVexnetUsers() {
  Held lobby(_LobbyLock);
  if (_pClient == nullptr) return;
  delete _pPlayers;
  CreatePlayerList();
  std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
  const uint16_t own = CVideo::TrueToHigh(255, 189, 0);
  const uint16_t free = CVideo::TrueToHigh(255, 255, 255);
  const uint16_t playing = CVideo::TrueToHigh(128, 128, 128);
  for (const auto& [number, user] : _pClient->gameProvider.users()) {
    if (user == nullptr) continue;
    // The own name is tested first, so the local player keeps that colour even during a game. For
    // the others, a game id of 0 means that they are free.
    const uint16_t colour = user->getName() == _pClient->userName ? own
                            : user->getGameID() == 0              ? free
                                                                  : playing;
    _pPlayers->AddEntry(
        new CNewListBoxString(Font(kFont14), user->getName().c_str(), 170, colour, false, true));
  }
}

// ---- The main thread ----

int CFrontEndVexnet::ChooseChannel() {
  // Blocks the main thread until an earlier change has finished. The caller must have released
  // _LobbyLock, since the changing thread needs it.
  WaitWhile(_ChangeRunning);
  const char* chosen = _pChannels->GetSelectedString();
  if (chosen != nullptr && std::strncmp(chosen, _NoChannel.c_str(), 5) != 0) {
    _RequestedChannel = chosen;
    if (_RequestedChannel != _CurrentChannel) {
      _ChangeRunning = true;
      if (!StartThread(&myDispatcher, this)) _ChangeRunning = false;
    }
    return UPDATE_HANDLED;
  }
  // Without a channel there is neither a client nor a player list, which is why Update and Draw
  // test both pointers before using them.
  _CurrentChannel = _NoChannel;
  Held lobby(_LobbyLock);
  DisableButton(_pHost);
  delete _pClient;
  _pClient = nullptr;
  delete _pPlayers;
  _pPlayers = nullptr;
  return UPDATE_HANDLED;
}

int CFrontEndVexnet::Leave() {
  {
    Held lobby(_LobbyLock);
    if (_pClient != nullptr) {
      std::string line = TextStrings.GetString("VN_USER_LEFT_CHANNEL");
      _pClient->sendChatMessage(line, 0, "", "");
    }
  }
  // The lock is already released here, so the other threads can go on during these three seconds.
  // The client stays alive for that time after the farewell was handed to it.
  if (_pClient != nullptr) Windows::Sleep(3000);
  _Fetching = false;
  WaitWhile(_ConnectionRunning);
  SetForward(false);
  return UPDATE_DELETE_ME;
}

int CFrontEndVexnet::Update(CVXEvent* event) {
  Windows::Sleep(1);
  ProcessMessageBoxQueue();
  {
    Held lobby(_LobbyLock);
    if (_pClient != nullptr) {
      // One message is taken per call, so a burst of messages is spread over several updates. The
      // client is tested again after DecodeMessage, which runs in between.
      const ClientLobby::ClientLobbyMessage message = _pClient->popMessage();
      if (DecodeMessage(message) != -1 && _pClient != nullptr && _pClient->chatWaiting) {
        std::string line;
        {
          // The text is copied and the flag cleared under the provider's mutex, which is released
          // before AddChatString takes _ChatLock.
          std::lock_guard<Mutex> provider(_pClient->gameProvider.mutex());
          line = _pClient->chatText;
          _pClient->chatWaiting = false;
        }
        if (!line.empty())
          AddChatString(line.c_str(), 0, false, TrueToHigh(kAccentRed, kAccentGreen, kAccentBlue));
      }
    }
  }
  if (_pPasswordBox != nullptr) {
    const int result = _pPasswordBox->Update(event);
    // 1 means that a password was entered: it is stored in the game and the box deleted before
    // hosting or joining begins. _Hosting remembers which button opened the box. Any other result
    // except 0 ends the update.
    if (result == 1) {
      CVXGame::SetPassword(_pPasswordBox->GetPassword());
      delete _pPasswordBox;
      _pPasswordBox = nullptr;
      if (_Hosting)
        StartHost();
      else
        StartJoin();
      return 0;
    }
    if (result != 0) return result;
  }
  // Handled before the base class sees the event, so that its early return cannot get in the way.
  // The client is launched and deleted, and the page ends.
  if (event && event->GetType() == _CVXEVT_GAME_STARTED_) {
    Held lobby(_LobbyLock);
    if (_pClient != nullptr) {
      _pClient->launch();
      delete _pClient;
      _pClient = nullptr;
    }
    return UPDATE_DELETE_ME;
  }
  if (const int settle = CFrontEndPageBase::Update(event)) return settle;
  const CInputInfo in = ReadInput(event);
  if (in.type == _CVXEVT_KEYUP_ && in.key == 13) {
    SendChatMessage();
    return UPDATE_HANDLED;
  }
  {
    Held lobby(_LobbyLock);
    for (CVXBtn* button : {_pHost, _pJoin, _pBack}) {
      if (button->Update(event) == 0 || !button->IsClicked()) continue;
      if (button == _pHost) {
        _Hosting = true;
        _pPasswordBox = new CVXPasswordBox;
        return UPDATE_HANDLED;
      }
      if (button == _pJoin) {
        if (NeedPassword()) {
          _Hosting = false;
          _pPasswordBox = new CVXPasswordBox;
        } else {
          StartJoin();
        }
        return UPDATE_HANDLED;
      }
      // Only the back button gets here. Leaving the loop releases _LobbyLock first, because Leave
      // sleeps and then waits for the connection thread, which may need that lock.
      break;
    }
  }
  if (_pBack->IsClicked()) return Leave();
  {
    Held lobby(_LobbyLock);
    if (_pPlayers) _pPlayers->Update(event);
  }
  {
    Held chat(_ChatLock);
    _pChat->Update(event);
  }
  {
    Held info(_InfoLock);
    if (_pInfo && _pSelectedEntry && _SelectedGame != kNoGame) _pInfo->Update(event);
  }
  int games = 0;
  CCurrentGamesListEntry* selected = nullptr;
  {
    Held lock(_GamesLock);
    games = _pGames->Update(event);
    if (games != 0 && in.type == _CVXEVT_MOUSELBUP_) {
      // All marks are removed before the new row gets its own, so no more than one game is marked.
      for (auto it = _pGames->Head(); !it.IsNone(); it = it.Next())
        if (auto* row = dynamic_cast<CCurrentGamesListEntry*>(*it)) row->SetMarked(false);
      _pSelectedEntry = dynamic_cast<CCurrentGamesListEntry*>(_pGames->GetSelection());
      selected = _pSelectedEntry;
      if (selected) {
        _SelectedGame = selected->GetNumber();
        selected->SetMarked(true);
      }
    }
  }
  if (games != 0 && in.type == _CVXEVT_MOUSELBUP_) {
    if (selected == nullptr) return UPDATE_HANDLED;
    // Called after _GamesLock has been released. The local pointer selected is only compared with
    // null by then.
    UpdateGameInfo();
    _pJoin->Enable();
    return games;
  }
  _pChatInput->Update(event);
  int result = 0;
  {
    Held lobby(_LobbyLock);
    result = _pChannels->Update(event);
  }
  if (result == 0) return 0;
  if (in.type != _CVXEVT_MOUSELBUP_) return UPDATE_HANDLED;
  // The channel list's result was kept so that _LobbyLock could be released before this call,
  // which may wait for a thread that takes it.
  return ChooseChannel();
}

// Each list is drawn under its own lock, and no two of these locks are held at once, so drawing
// cannot block on a second one while a worker waits for the first.
int CFrontEndVexnet::Draw(CVXDrawType type) {
  CFrontEndPageBase::Draw(type);
  {
    Held lobby(_LobbyLock);
    if (_pPlayers) _pPlayers->Draw(type);
  }
  {
    Held chat(_ChatLock);
    _pChat->Draw(type);
  }
  {
    Held games(_GamesLock);
    if (_pGames) _pGames->Draw(type);
  }
  {
    Held info(_InfoLock);
    if (_pInfo) _pInfo->Draw(type);
  }
  _pChatInput->Draw(type);
  bool closed = true;
  {
    Held lobby(_LobbyLock);
    _pChannels->Draw(type);
    // The opened channel list starts at y 132 and reaches over the players' heading at y 192, so
    // that heading is drawn only while the list is closed.
    closed = _pChannels->IsClosed();
  }
  if (CFont* font = Font("gfx\\fonts\\eurostilecond20bold.bmp")) {
    const uint16_t colour = TrueToHigh(224, 208, 152);
    auto heading = [&](const char* key, int x, int y) {
      font->PrintCenter(TextStrings.GetString(key), x, y, CVideo::pBackBuffer, colour);
    };
    heading("VEXNET_CHAT_HEADLINE", 260, 132);
    if (closed) heading("VEXNET_PLAYER_LIST_HEADLINE", 632, 192);
    heading("VEXNET_CURRENT_GAMES_HEADLINE", 876, 132);
    heading("VEXNET_GAME_INFO", 876, 336);
  }
  {
    Held lobby(_LobbyLock);
    for (CVXBtn* button : {_pHost, _pJoin, _pBack}) button->Draw(type);
  }
  // Drawn last, so that it lies on top of everything else on the page.
  if (_pPasswordBox) _pPasswordBox->Draw(type);
  return 0;
}
