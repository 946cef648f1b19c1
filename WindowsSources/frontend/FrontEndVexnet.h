#pragma once
// The online lobby page: the channels of the lobby's directory, the chosen channel's players,
// games and chat, hosting and joining a game there, and the lobby's messages; three worker
// threads fetch the channel list, report the fetch's progress and change channels, and hand the
// main thread their results through locked lists and a queue of boxes.
#include <atomic>
#include <cstdint>
#include <deque>
#include <memory>
#include <string>

#include "WindowsCompat/WindowsTypes.h"
#include "core/WindowsThreadSafeObject.h"
#include "frontend/FrontEndEntry.h"
#include "frontend/NewFrontEnd.h"
#include "graphics/NewListBox.h"
#include "multiplayer/lobby/ClientLobby.h"
#include "multiplayer/lobby/Game.h"

class CDropDown;
class CEditBox;
class CVXPasswordBox;

// A row of the lobby's games list: the game's name cut to 149 pixels, marked when selected.
class CCurrentGamesListEntry : public CCutTextEntry {
 public:
  static constexpr int kTextRoom = 149;
  static constexpr int kMarkWidth = 130;

  CCurrentGamesListEntry(uint32_t number, CFont* font, const char* name);
  int Draw(CVXDrawType type) override;

  uint32_t GetNumber() const { return _Number; }
  const std::string& GetNameString() const { return _NameString; }

 private:
  uint32_t _Number;
  std::string _NameString;
};

// The page's recursive locks, held for a scope.
class CHeldLock {
 public:
  explicit CHeldLock(CWindowsThreadSafeObject& lock) : _lock(lock) { _lock.Lock(); }
  ~CHeldLock() { _lock.Unlock(); }
  CHeldLock(const CHeldLock&) = delete;
  CHeldLock& operator=(const CHeldLock&) = delete;

 private:
  CWindowsThreadSafeObject& _lock;
};

class CFrontEndVexnet : public CFrontEndPageBase {
 public:
  static constexpr uint32_t kNoGame = 0xFFFFFFFFu;

  // A box a worker thread wants shown: the main thread opens it.
  struct LobbyBox {
    std::string title;  // empty: a box without title
    std::string text;
    int seconds;
  };

  explicit CFrontEndVexnet(const char* background);
  ~CFrontEndVexnet() override;
  int Update(CVXEvent* event) override;
  int Draw(CVXDrawType type) override;
  // The TCP/IP page's number: a step forward from here stacks that page.
  int GetThis() override { return PAGE_TCPIP; }
  int GetNext() override { return _Next; }

  void ProcessMessageBoxQueue();
  void AddChatString(const char* text, int, bool, unsigned int colour);
  void QueueBox(const char* title, const char* text, int seconds);

  int ConnectVexnet();
  int ListVexnetChannels();
  void ChangeChannel(std::string channel);
  void ListVexnetUsers();

  // The games list, the information panel, hosting and joining.
  void ListGamesVexnet();
  void UpdateGameInfo();
  bool NeedPassword();
  bool CheckVersions();
  void StartJoin();
  void JoinVexnetGame();
  void StartHost();
  void HostVexnetGame();
  // The chat and the lobby's messages.
  void SendChatMessage();
  int DecodeMessage(ClientLobby::ClientLobbyMessage message);

  // The local info text: "N:" the version, " P:" the session password.
  static std::string LocalInfo();

  // What tests and tools read.
  ClientLobby* GetClient() const { return _pClient; }
  CVXBtn* GetHostButton() const { return _pHost; }
  CVXBtn* GetJoinButton() const { return _pJoin; }
  CVXBtn* GetBackButton() const { return _pBack; }
  CDropDown* GetChannels() const { return _pChannels; }
  CEditBox* GetChatInput() const { return _pChatInput; }
  CNewListBox* GetChat() const { return _pChat; }
  CNewListBox* GetPlayers() const { return _pPlayers; }
  CNewListBox* GetGames() const { return _pGames; }
  CNewListBox* GetGameInfo() const { return _pInfo; }
  CVXPasswordBox* GetPasswordBox() const { return _pPasswordBox; }
  const std::string& GetCurrentChannel() const { return _CurrentChannel; }
  uint32_t GetSelectedGame() const { return _SelectedGame; }
  CCurrentGamesListEntry* GetSelectedEntry() const { return _pSelectedEntry; }
  bool IsFetching() const { return _Fetching; }
  bool IsChanging() const { return _ChangeRunning; }
  bool IsConnecting() const { return _ConnectionRunning; }
  int QueuedBoxes();
  CWindowsThreadSafeObject& LobbyLock() { return _LobbyLock; }

  static uint16_t DefaultChatTextColor;

 private:
  void InitButtons();
  void InitListBoxes();
  void CreatePlayerList();
  void CreateCurrentGamesList();
  void CreateGameInfo();
  int ChooseChannel();
  int Leave();
  static void WaitWhile(const std::atomic<bool>& running);
  static Windows::DWORD TheConnectionThread(void* page);
  static Windows::DWORD TheConnectionStatusThread(void* page);
  static Windows::DWORD myDispatcher(void* page);

  std::string _DirectoryHost;
  std::string _GameName;
  std::string _BoxTitle;
  std::string _NoChannel;
  uint32_t _DirectoryPort = 3943;
  bool _Hosting = false;
  CVXPasswordBox* _pPasswordBox = nullptr;
  CVXBtn* _pHost = nullptr;
  CVXBtn* _pJoin = nullptr;
  CVXBtn* _pBack = nullptr;
  int32_t _Next = PAGE_CLIENT;
  ClientLobby* _pClient = nullptr;
  CWindowsThreadSafeObject _LobbyLock;
  CWindowsThreadSafeObject _GamesLock;
  CWindowsThreadSafeObject _InfoLock;
  Game _Selected;
  std::string _CurrentChannel;
  std::string _RequestedChannel;
  CCurrentGamesListEntry* _pSelectedEntry = nullptr;
  CNewListBox* _pPlayers = nullptr;
  CNewListBox* _pChat = nullptr;
  CNewListBox* _pGames = nullptr;
  CNewListBox* _pInfo = nullptr;
  CEditBox* _pChatInput = nullptr;
  CDropDown* _pChannels = nullptr;
  std::atomic<bool> _Fetching{false};
  uint32_t _SelectedGame = kNoGame;
  std::atomic<bool> _ChangeRunning{false};
  std::atomic<bool> _ConnectionRunning{false};
  std::atomic<bool> _StatusRunning{false};
  CWindowsThreadSafeObject _ChatLock;
  std::deque<LobbyBox> _Boxes;
};
