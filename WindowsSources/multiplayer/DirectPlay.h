#pragma once
// The game's multiplayer session: the platform's DirectPlay session and lobby interfaces, the
// sessions found on the network, the table of up to 32 players with their countries and start-up
// flags, the chat groups, guaranteed sends of whole event blocks, the session's messages and the
// start-up hand-shake.
#include <cstdint>
#include <memory>

#include "DirectXCompat/dplay/dplay.h"
#include "session/EventHooks.h"

namespace Kestrel {
class IDirectPlayImp4;
class IDirectPlayLobbyImp3;
}  // namespace Kestrel
class CVXEvent;
class CVXNetEvent;
class CNetWorkGroup;
struct CVXSendPlayerEventData;

constexpr int DP_MAX_PLAYERS = 32;
constexpr int DP_MAX_SESSIONS = 8;
constexpr int DP_MAX_GROUPS = 10;
constexpr int DP_JOIN_FAILED = 645;

// {E8DACC40-CF21-11D3-9D65-0020FE00A77D}
extern const Windows::GUID APP_GUID;

struct DPPLAYER {
  uint32_t id = 0;
  uint32_t spare = 0;
  Windows::DPNAME name{16, 0, nullptr, nullptr};  // the short name is an owned copy
  uint32_t flags = 0;
  int32_t country = -1;
  uint8_t dropped = 0;
  uint8_t ready = 0;
  uint32_t reported = 0;
  uint8_t started = 0;
  uint8_t present = 0;
  int32_t lag = 0;
};

// The 88-byte player announcement inside a PLAYER_DATA event.
struct DPPLAYERSend {
  uint32_t slot;
  uint32_t id;
  uint32_t spare;
  char name[64];
  uint32_t flags;
  int32_t country;
  uint32_t count;
};
static_assert(sizeof(DPPLAYERSend) == 88);

class CDirectPlay : public CEventNetwork {
 public:
  CDirectPlay();
  ~CDirectPlay() override;
  CDirectPlay(const CDirectPlay&) = delete;
  CDirectPlay& operator=(const CDirectPlay&) = delete;

  // The session as the event system sees it.
  bool IsSessionActive() const override { return _session; }
  bool IsSessionHost() const override { return _host; }
  int SendEvent(CVXNetEvent* event) override;
  int SendEvent(CVXNetEvent* event, unsigned long player);
  int Update(CVXEvent* event) override;
  void HandlePing(int slot) override;
  bool SendData(unsigned long size, void* data) override;
  bool SendData(unsigned long size, void* data, unsigned long player) override;
  void SendFailed(int type, unsigned long player) override;
  bool IsHostPlayer(unsigned long player) const override;
  int GetPlayerCountry(unsigned long player) const override;

  void ShutdownConnection();

  // Service providers and connections.
  bool GetServiceProviders();
  int AddServiceProvider(int kind, const void* data, uint32_t size);
  bool ConnectSP(short kind, unsigned long mode, const char* address);

  // Sessions.
  bool Host(const char* sessionName, const char* second);
  int Join(const char* playerName, unsigned long sessionIndex);
  int GetSessions();
  void DisablePlayersToJoin();
  // The runner's way in: a session entry for the host at that address and ENet port.
  bool AddSessionAt(uint32_t address, uint16_t port);

  // The player table.
  void ClearPlayers();
  void ClearCountries();
  bool EnumPlayer(Windows::GUID* guid);
  void StorePlayerData(const DPPLAYERSend* announcement);
  void InitLocalPlayer();
  int GetPlayerNum(unsigned long id) const;
  void AddPlayer(int slot);
  void RemovePlayerData(int slot, bool reannounce);
  bool RemovePlayer(unsigned long id);
  // Appends an enumerated player (Windows::EnumPlayers).
  void AppendEnumerated(uint32_t id, const Windows::DPNAME* name, uint32_t flags);

  // Chat groups 0 to 9.
  void CreateGroup(const char* name, int n);
  void CloseGroup(int n);
  void AddPlayerToGroup(unsigned long id, int n);
  void RemovePlayerFromGroup(unsigned long id, int n);
  void SendMessageToGroup(char* text, int n);

  // Polling and the session's messages.
  void ReceiveTick();
  void Receive();
  void ReceiveMessage();
  void HandleSystemMessage(const void* message, unsigned long size, unsigned long from,
                           unsigned long to);
  int CheckForPlayers(Windows::GUID* guid);
  void SendStartGame();
  void SendStartGameMessage();
  void SendCountry();
  void SendConfirmedCountry(unsigned long id);
  void CountryControl();
  void SendScenarioFile(const char* name, uint32_t seed);
  bool KilledPlayer(int slot);

  // Stubs the game keeps.
  void PrintNames(void*) {}
  const char* GetChatPlayerName(unsigned long) const { return nullptr; }
  bool CheckIfSequenceNumOk(unsigned long, unsigned long) const { return true; }

  // The fields the facade, the pages, the lag window and the file transfer read and write.
  int _sessionCount = 0;
  Windows::DPSESSIONDESC2 _sessions[DP_MAX_SESSIONS] = {};
  CNetWorkGroup* _groups[DP_MAX_GROUPS] = {};
  bool _checkForPlayers = false;
  bool _host = false;
  bool _session = false;
  uint32_t _localId = 0;
  int _localSlot = 0;
  uint32_t _providers = 0;
  uint8_t* _connections[4] = {};
  uint32_t _connectionSizes[4] = {};
  Windows::HRESULT _lastResult = 0;
  DPPLAYER _players[DP_MAX_PLAYERS];
  int _playerCount = 1;
  Windows::DPSESSIONDESC2 _description = {};
  Kestrel::IDirectPlayImp4* _dp = nullptr;
  Kestrel::IDirectPlayLobbyImp3* _lobby = nullptr;
  bool _playersChanged = false;
  Windows::HANDLE _playerEvent = nullptr;
  uint32_t _sequence = 0;
  // 32 message slots of the chat display: a text and its 16-bit time.
  char* _messages[32] = {};
  uint16_t _messageTimes[32] = {};

 private:
  void EmptySlots();
  void ReleaseSlot(DPPLAYER& player);
  void FillDescription(const char* name);
  void PostSystemLine(const char* text);
  int32_t _lastReport = -1;  // animation ticks at the last ready report, -1 before the first
  uint8_t* _receiveBuffer = nullptr;
  uint32_t _receiveSize = 0;
};

// The chat group record.
class CNetWorkGroup {
 public:
  Windows::IDirectPlay4* _session = nullptr;
  uint32_t _id = 0;
  bool _ok = false;
  void SendMessageA(char* text);
};
