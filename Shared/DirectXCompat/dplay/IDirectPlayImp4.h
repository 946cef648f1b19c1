#pragma once
// The DirectPlay 4 session over ENet: a star of reliable connections in which every joining
// machine holds one connection to the host and the host relays between the joiners; session
// discovery over plain UDP (the request and reply datagrams of DirectPlayWire.h).
#include <cstdint>
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "DirectXCompat/dplay/DirectPlayWire.h"
#include "DirectXCompat/dplay/dplay.h"
#include "WindowsCompat/IUnknownImp.h"

struct _ENetHost;
struct _ENetPeer;

namespace Kestrel {

// The ports and the game name of discovery; only machines of one game name see each other.
extern uint16_t gServerPort;             // a host's ENet port, 25712
extern uint16_t gEnumerationPort;        // a joiner's discovery socket, 25711
extern uint16_t gEnumerationTargetPort;  // where requests go and hosts listen, 25713
extern char gGameName[kGameNameRoom];    // "DEFAULT_GAMENAME" until the game names itself
// Where a search of the local network goes, in network order: the broadcast address; tests and
// tools that must stay on this machine name the loopback.
extern uint32_t gDiscoveryBroadcast;
void SetGameName(const char* name);  // cut to 31 characters
// Draws the nonce of a request round; the C library's generator unless replaced.
extern uint32_t (*gDiscoveryNonce)();
// How long a joiner waits for the host's answer to its join request and to its player (ms).
extern uint32_t gAnswerWaitMs;

struct PlayerData {
  Windows::DPNAME name{16, 0, nullptr, nullptr};  // the texts are owned copies
  Windows::DWORD flags = 0;
  Windows::DPID id = 0;
  Windows::HANDLE event = nullptr;  // a local player's, signalled when a message is queued
  uint32_t ServerIndex = kWaitingIndex;
  bool IsLocal = false;
  _ENetPeer* PlayerPeer = nullptr;  // on the host: the connection the remote player lives on
  ~PlayerData();
};

struct PendingMessage {
  std::vector<uint8_t> data;
  uint32_t senderSlot = 0xFFFFFFFFu;  // the system's
  uint32_t recipientSlot = 0;
  std::vector<std::unique_ptr<char[]>> texts;  // the name copies of system messages
};

// A host found by discovery.
struct FoundHost {
  uint32_t address = 0;  // as received, network order
  uint16_t port = 0;
  DiscoveryReply reply;
};

class IDirectPlayImp4 : public Windows::IDirectPlay4, public IUnknownImp {
 public:
  IDirectPlayImp4();
  IDirectPlayImp4(const IDirectPlayImp4&) = delete;
  IDirectPlayImp4& operator=(const IDirectPlayImp4&) = delete;
  ~IDirectPlayImp4() override;

  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;
  using DPID = Windows::DPID;

  HRESULT QueryInterface(Windows::REFIID id, void** out) override;
  Windows::ULONG AddRef() override;
  Windows::ULONG Release() override;
  HRESULT AddPlayerToGroup(DPID, DPID) override { return 0; }
  HRESULT Close() override;
  HRESULT CreateGroup(DPID*, Windows::DPNAME*, void*, DWORD, DWORD) override { return 0; }
  HRESULT CreatePlayer(DPID* player, Windows::DPNAME* name, Windows::HANDLE event, void* data,
                       DWORD size, DWORD flags) override;
  HRESULT DeletePlayerFromGroup(DPID, DPID) override { return 0; }
  HRESULT DestroyGroup(DPID) override { return 0; }
  HRESULT DestroyPlayer(DPID player) override;
  HRESULT EnumGroupPlayers(DPID, Windows::GUID*, Windows::LPDPENUMPLAYERSCALLBACK2, void*,
                           DWORD) override {
    return 0;
  }
  HRESULT EnumGroups(Windows::GUID*, Windows::LPDPENUMPLAYERSCALLBACK2, void*, DWORD) override {
    return 0;
  }
  HRESULT EnumPlayers(Windows::GUID* instance, Windows::LPDPENUMPLAYERSCALLBACK2 callback,
                      void* context, DWORD flags) override;
  HRESULT EnumSessions(Windows::DPSESSIONDESC2* description, DWORD timeOut,
                       Windows::LPDPENUMSESSIONSCALLBACK2 callback, void* context,
                       DWORD flags) override;
  HRESULT GetCaps(void*, DWORD) override { return 0; }
  HRESULT GetGroupData(DPID, void*, DWORD*, DWORD) override { return 0; }
  HRESULT GetGroupName(DPID, void*, DWORD*) override { return 0; }
  HRESULT GetMessageCount(DPID, DWORD*) override { return 0; }
  HRESULT GetPlayerAddress(DPID, void*, DWORD*) override { return 0; }
  HRESULT GetPlayerCaps(DPID, void*, DWORD) override { return 0; }
  HRESULT GetPlayerData(DPID, void*, DWORD*, DWORD) override { return 0; }
  HRESULT GetPlayerName(DPID, void*, DWORD*) override { return 0; }
  HRESULT GetSessionDesc(void*, DWORD*) override { return 0; }
  HRESULT Initialize(Windows::GUID*) override { return 0; }
  HRESULT Open(Windows::DPSESSIONDESC2* description, DWORD flags) override;
  HRESULT Receive(DPID* from, DPID* to, DWORD flags, void* data, DWORD* size) override;
  HRESULT Send(DPID from, DPID to, DWORD flags, void* data, DWORD size) override;
  HRESULT SetGroupData(DPID, void*, DWORD, DWORD) override { return 0; }
  HRESULT SetGroupName(DPID, Windows::DPNAME*, DWORD) override { return 0; }
  HRESULT SetPlayerData(DPID, void*, DWORD, DWORD) override { return 0; }
  HRESULT SetPlayerName(DPID, Windows::DPNAME*, DWORD) override { return 0; }
  HRESULT SetSessionDesc(Windows::DPSESSIONDESC2* description, DWORD flags) override;
  HRESULT AddGroupToGroup(DPID, DPID) override { return 0; }
  HRESULT CreateGroupInGroup(DPID, DPID*, Windows::DPNAME*, void*, DWORD, DWORD) override {
    return 0;
  }
  HRESULT DeleteGroupFromGroup(DPID, DPID) override { return 0; }
  HRESULT EnumConnections(const Windows::GUID* application,
                          Windows::LPDPENUMCONNECTIONSCALLBACK callback, void* context,
                          DWORD flags) override;
  HRESULT EnumGroupsInGroup(DPID, Windows::GUID*, Windows::LPDPENUMPLAYERSCALLBACK2, void*,
                            DWORD) override {
    return 0;
  }
  HRESULT GetGroupConnectionSettings(DWORD, DPID, void*, DWORD*) override { return 0; }
  HRESULT InitializeConnection(void* connection, DWORD flags) override;
  HRESULT SecureOpen(Windows::DPSESSIONDESC2*, DWORD, void*, void*) override { return 0; }
  HRESULT SendChatMessage(DPID, DPID, DWORD, void*) override { return 0; }
  HRESULT SetGroupConnectionSettings(DWORD, DPID, void*) override { return 0; }
  HRESULT StartSession(DWORD, DPID) override { return 0; }
  HRESULT GetGroupFlags(DPID, DWORD*) override { return 0; }
  HRESULT GetGroupParent(DPID, DPID*) override { return 0; }
  HRESULT GetPlayerAccount(DPID, DWORD, void*, DWORD*) override { return 0; }
  HRESULT GetPlayerFlags(DPID, DWORD*) override { return 0; }
  HRESULT GetGroupOwner(DPID, DPID*) override { return 0; }
  HRESULT SetGroupOwner(DPID, DPID) override { return 0; }
  HRESULT SendEx(DPID, DPID, DWORD, void*, DWORD, DWORD, DWORD, void*, DWORD*) override {
    return 0;
  }
  HRESULT GetMessageQueue(DPID, DPID, DWORD, DWORD*, DWORD*) override { return 0; }
  HRESULT CancelMessage(DWORD, DWORD) override { return 0; }
  HRESULT CancelPriority(DWORD, DWORD, DWORD) override { return 0; }

  // Services discovery and ENet; the game calls it once per frame.
  void Tick();

  // What the session holds, for the game's own checks and for tests.
  bool IsHost() const { return mIsHost; }
  bool IsAccepted() const { return mAccepted; }
  bool HasHostConnection() const { return mOurPeer != nullptr; }
  const PlayerData* Player(int slot) const;
  const std::vector<int>& FreeSlots() const { return mFreeSlots; }
  size_t QueuedMessages() const { return mQueue.size(); }
  const Windows::DPSESSIONDESC2& Description() const { return mDescription; }
  uint32_t ReplyCurrentPlayers() const { return mReply.currentPlayers; }
  int EnetServices() const { return mServices; }  // how often ENet was serviced
  uint16_t EnetPort() const;                      // the port the ENet host is bound to
  const std::vector<FoundHost>& FoundHosts() const { return mFound; }
  bool Enumerating() const { return mEnumerating; }
  bool EnumerationFinished() const { return mFinished; }

 private:
  int FindSlot(DPID id) const;
  int FindServerIndex(uint32_t index) const;
  int TakeSlot();
  void FreeSlot(int slot);
  void Queue(int recipientSlot, uint32_t senderSlot, const void* data, size_t size);
  void QueueToLocals(uint32_t senderSlot, const void* data, size_t size);
  void QueueCreateMessage(const PlayerData& player);
  void QueueDestroyMessage(const PlayerData& player);
  void QueueSessionLost();
  int DestroyPlayerAt(int slot, bool announce);
  void CountPlayer(int change);
  bool SendTo(_ENetPeer* peer, const std::vector<uint8_t>& packet);
  void ServiceEnet();
  void HandlePacket(_ENetPeer* from, const uint8_t* bytes, size_t size);
  void HandleDisconnect(_ENetPeer* peer);
  void Forward(_ENetPeer* except, const std::vector<uint8_t>& packet);

  // Discovery.
  bool OpenEnumerationSocket(uint16_t port);
  void CloseEnumerationSocket();
  void ClearDiscovery();
  void AskHosts(bool broadcast);
  void ServiceDiscovery();
  void ReportHosts(Windows::LPDPENUMSESSIONSCALLBACK2 callback, void* context,
                   const Windows::GUID& application);
  void RefreshReplyNumbers();

  Windows::DPSESSIONDESC2 mDescription{};
  bool mNamedHost = false;
  char mHostName[ENET_STRING_LEN] = {};
  bool mNamedPort = false;
  char mPortText[10] = {};
  _ENetHost* mOurHost = nullptr;
  _ENetPeer* mOurPeer = nullptr;
  DiscoveryReply mReply;  // what a host answers
  std::vector<FoundHost> mFound;
  size_t mReported = 0;
  bool mEnumerating = false;
  bool mFinished = false;
  uint32_t mStartTime = 0;
  int mEnumerationSocket = -1;
  uint32_t mNonce = 0;
  uint32_t mLastService = 0;
  bool mServiced = false;
  int mServices = 0;
  bool mAccepted = false;
  DPID mNextId = 1;  // numbers a joiner's own players until the host gives their slots
  std::unique_ptr<PlayerData> mPlayers[ENET_MAX_PLAYERS];
  std::vector<int> mFreeSlots;
  bool mIsHost = false;
  std::deque<std::unique_ptr<PendingMessage>> mQueue;
  std::unique_ptr<PendingMessage> mCurrent;
};

// The lobby object: it builds the connection address and nothing else.
class IDirectPlayLobbyImp3 : public Windows::IDirectPlayLobby3, public IUnknownImp {
 public:
  IDirectPlayLobbyImp3() = default;
  ~IDirectPlayLobbyImp3() override = default;
  using HRESULT = Windows::HRESULT;
  using DWORD = Windows::DWORD;

  HRESULT QueryInterface(Windows::REFIID, void**) override { return 0; }
  Windows::ULONG AddRef() override;
  Windows::ULONG Release() override;
  HRESULT Connect(DWORD, Windows::IDirectPlay4**, void*) override { return 0; }
  HRESULT CreateAddress(Windows::REFGUID, Windows::REFGUID, const void*, DWORD, void*,
                        DWORD*) override {
    return 0;
  }
  HRESULT EnumAddress(void*, const void*, DWORD, void*) override { return 0; }
  HRESULT EnumAddressTypes(void*, Windows::REFGUID, void*, DWORD) override { return 0; }
  HRESULT EnumLocalApplications(void*, void*, DWORD) override { return 0; }
  HRESULT GetConnectionSettings(DWORD, void*, DWORD*) override { return 0; }
  HRESULT ReceiveLobbyMessage(DWORD, DWORD, DWORD*, void*, DWORD*) override { return 0; }
  HRESULT RunApplication(DWORD, DWORD*, void*, Windows::HANDLE) override { return 0; }
  HRESULT SendLobbyMessage(DWORD, DWORD, void*, DWORD) override { return 0; }
  HRESULT SetConnectionSettings(DWORD, DWORD, void*) override { return 0; }
  HRESULT SetLobbyMessageEvent(DWORD, DWORD, Windows::HANDLE) override { return 0; }
  HRESULT CreateCompoundAddress(const Windows::DPCOMPOUNDADDRESSELEMENT* elements, DWORD count,
                                void* address, DWORD* size) override;
  HRESULT ConnectEx(DWORD, Windows::REFIID, void**, void*) override { return 0; }
  HRESULT RegisterApplication(DWORD, void*) override { return 0; }
  HRESULT UnregisterApplication(DWORD, Windows::REFGUID) override { return 0; }
  HRESULT WaitForConnectionSettings(DWORD) override { return 0; }
};

}  // namespace Kestrel
